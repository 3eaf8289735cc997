# The live feed followed by a phone-sized headless browser while the show steps with real
# keys: each title within a second, italic where the title has <i>, nothing while the
# display is blank, the current title again after a reload, markup in a title as text.
# Arguments: the page's address, where the page's picture goes, the program's process id
# (ended at the close, so that the page must say the connection is lost). Keys go to the X
# display in DISPLAY through xdotool.
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

url = sys.argv[1]
profile = tempfile.mkdtemp(prefix="kivra-feed-browser-")
options = Options()
options.binary_location = "/usr/bin/chromium"
for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=390,844",
          "--user-data-dir=" + profile, "--no-first-run", "--disable-background-networking"):
    options.add_argument(a)
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
driver.set_page_load_timeout(10)
failures = 0


def shown():
    """The page's title as "text|i:italic text|..." per line, lines joined by " / "."""
    return driver.execute_script("""
        var box = document.getElementById('title');
        return Array.from(box.children).map(function (line) {
            return Array.from(line.childNodes).map(function (n) {
                var styles = '';
                for (var e = n; e && e !== line; e = e.firstChild) {
                    if (e.nodeType !== 1) break;
                    styles += e.tagName.toLowerCase();
                }
                return (styles ? styles + ':' : '') + n.textContent;
            }).join('|');
        }).join(' / ');""")


def expect(what, want, within=1.0):
    global failures
    start = time.monotonic()
    try:
        WebDriverWait(driver, within, poll_frequency=0.01).until(lambda d: shown() == want)
        print("%s: %r after %.0f ms" % (what, want, (time.monotonic() - start) * 1000))
    except TimeoutException:
        print("FAIL %s: expected %r within %.1f s, page shows %r" % (what, want, within, shown()))
        failures += 1


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


try:
    driver.get(url)
    html = driver.find_element("tag name", "html")
    box = driver.find_element("id", "title")
    assert html.get_attribute("lang") == "en", html.get_attribute("lang")
    assert box.get_attribute("aria-live") == "polite"
    expect("before the show", "", 3.0)

    steps = [
        ("title 1", "i:Lento e dolce|, my love"),
        ("blank after 1", ""),
        ("title 2", "Who goes there? / Only a traveller."),
        ("blank after 2", ""),
        ("title 3", "b:Stop|! "),
        ("blank after 3", ""),
        ("title 4", "alert('x') and &lt;b&gt;"),
    ]
    for what, want in steps:
        key("Down")
        expect(what, want)
    # Nothing in a title became an element of the page.
    scripts = driver.execute_script("return document.querySelectorAll('img, script').length")
    if scripts != 1:  # the page's own script alone
        print("FAIL title markup became elements: %d img/script elements" % scripts)
        failures += 1

    driver.refresh()
    expect("after a reload", "alert('x') and &lt;b&gt;", 3.0)
    key("Up")
    expect("back to a blank", "")
    key("Up")
    expect("back to title 3", "b:Stop|! ")

    # The reader's text size buttons.
    def size():
        return driver.execute_script(
            "return parseFloat(getComputedStyle(document.getElementById('title')).fontSize)")
    before = size()
    driver.find_element("id", "larger").click()
    driver.find_element("id", "larger").click()
    if not size() > before * 1.3:
        print("FAIL the larger button: %.1f px, then %.1f px" % (before, size()))
        failures += 1
    driver.save_screenshot(sys.argv[2])

    # The program goes: the page says so quietly and keeps trying.
    os.kill(int(sys.argv[3]), signal.SIGTERM)
    try:
        WebDriverWait(driver, 5, poll_frequency=0.05).until(
            lambda d: d.find_element("id", "status").text != "")
        print("connection lost: %r" % driver.find_element("id", "status").text)
    except TimeoutException:
        print("FAIL the page did not say that the connection was lost")
        failures += 1
finally:
    driver.quit()
    shutil.rmtree(profile, ignore_errors=True)
print("browser checks:", "failed" if failures else "passed")
sys.exit(1 if failures else 0)
