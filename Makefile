# The two front doors: `make run` builds and starts Kivra with the example show,
# `make test` builds and runs every test (plain build, sanitizer build, end-to-end, a short
# fuzzing of every reader).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
EXAMPLE ?= examples/demo.srt
PREFIX ?= /usr/local
FUZZ_CXX ?= clang++
FUZZ_SECONDS ?= 600
FUZZ_SMOKE_SECONDS ?= 30
SOAK_MINUTES ?= 180

.PHONY: all deps build asan run install test test-dev test-asan test-e2e test-fuzz \
	fuzz fuzz-build bench soak clean

all: build

deps:
	bash scripts/install-deps

build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# The program alone: the tests and benchmarks are built by `make test` and `make bench`.
run:
	bash scripts/install-deps --run-only
	cmake --preset dev >/dev/null
	cmake --build --preset dev --target kivra -j $(JOBS)
	./build/dev/kivra $(EXAMPLE)

test-dev: build
	ctest --preset dev -j $(JOBS)

test-asan: asan
	ctest --preset asan -j $(JOBS)

test-e2e: build
	bash scripts/run-e2e build/dev

# Without clang the corpora are still replayed by test-dev and test-asan.
test-fuzz: deps
	@if command -v $(FUZZ_CXX) >/dev/null 2>&1; then \
		$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS); \
	else \
		echo "test-fuzz: $(FUZZ_CXX) not found; the corpora were replayed, nothing fuzzed"; \
	fi

test: test-dev test-asan test-e2e test-fuzz

install: build
	cmake --install build/dev --prefix $(PREFIX)

# libFuzzer with ASan and UBSan, every library instrumented for coverage.
fuzz-build: deps
	cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DKIVRA_SANITIZE=ON -DKIVRA_LIBFUZZER=ON -DKIVRA_BUILD_TESTS=OFF \
		-DKIVRA_BUILD_BENCH=OFF >/dev/null
	cmake --build build/fuzz --target fuzz_all -j $(JOBS)

fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(JOBS) bash scripts/run-fuzz build/fuzz

bench: build
	bash scripts/run-bench build/dev

soak: build
	SOAK_MINUTES=$(SOAK_MINUTES) bash scripts/run-soak build/dev

clean:
	rm -rf build
