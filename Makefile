# The two front doors: `make run` builds and starts Kivra with the example show,
# `make test` builds and runs every test (plain build, sanitizer build, end-to-end).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
EXAMPLE ?= examples/demo.srt

.PHONY: all deps build asan run test test-dev test-asan test-e2e bench clean

all: build

deps:
	bash scripts/install-deps

build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

run: build
	./build/dev/kivra $(EXAMPLE)

test-dev: build
	ctest --preset dev -j $(JOBS)

test-asan: asan
	ctest --preset asan -j $(JOBS)

test-e2e: build
	bash scripts/run-e2e build/dev

test: test-dev test-asan test-e2e

bench: build
	bash scripts/run-bench build/dev

clean:
	rm -rf build
