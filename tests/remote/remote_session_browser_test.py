"""The remote session as an administrator uses it, in a real browser.

Starts tools/remote-session.sh on a copy of the sample server, checks that it
is reachable on loopback only and only with its password (a viewer without
it is refused, over the same websocket the browser uses), logs in with headless
Chromium through noVNC, checks that the main window is on the session's X
server and in the browser's view, saves a screenshot of the browser beside the
test's log, and clicks "Exit" in the browser: the tool ends, and with it the
whole session, leaving nothing behind.

usage: remote_session_browser_test.py <Brelvo_Control> <source dir> <output dir>
"""

import base64
import os
import socket
import struct
import sys
import tempfile
import time

from remote_session import (MAIN_WINDOW, SESSION_COMMANDS, SKIP, Failure, RemoteSession, check,
                            make_server_dir, run_test, skip_unless_available)

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# Client points of the main window: the centre of "Exit", and two points of its
# plain background (right of the buttons, and between the logo and the buttons).
EXIT_CENTRE = (183 + 90 // 2, 113 + 25 // 2)
BACKGROUND = [(279, 90), (180, 100)]


class WebSocketStream:
    """The RFB byte stream inside websockify's websocket (RFC 6455, binary
    frames). websockify's own client is no use here: it does not see a frame
    that arrives together with the handshake's answer, and cannot send."""

    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=15)
        self.raw = self.data = b""
        key = base64.b64encode(os.urandom(16)).decode()
        self.socket.sendall(
            f"GET /websockify HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\n"
            f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n"
            "Sec-WebSocket-Protocol: binary\r\n\r\n".encode())
        while b"\r\n\r\n" not in self.raw:
            self.receive()
        answer, self.raw = self.raw.split(b"\r\n\r\n", 1)
        if not answer.startswith(b"HTTP/1.1 101"):
            raise Failure(f"websockify refused the websocket: {answer!r}")

    def receive(self):
        chunk = self.socket.recv(4096)
        if not chunk:
            raise Failure(f"the server closed the connection after {self.data!r}")
        self.raw += chunk

    def take(self, count):
        while len(self.raw) < count:
            self.receive()
        taken, self.raw = self.raw[:count], self.raw[count:]
        return taken

    def read(self, count):
        while len(self.data) < count:
            opcode, length = self.take(2)
            length &= 0x7F
            if length >= 126:
                length = int.from_bytes(self.take(2 if length == 126 else 8), "big")
            payload = self.take(length)
            if opcode & 0x0F == 0x8:
                raise Failure(f"the server closed the websocket after {self.data!r}")
            self.data += payload
        taken, self.data = self.data[:count], self.data[count:]
        return taken

    def write(self, data):
        mask = os.urandom(4)
        assert len(data) < 126
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.socket.sendall(bytes([0x82, 0x80 | len(data)]) + mask + masked)


def check_refused_without_password(port):
    stream = WebSocketStream(port)
    version = stream.read(12)
    check(version.startswith(b"RFB 003."), "the websocket leads to the VNC server", version)
    stream.write(b"RFB 003.008\n")
    count = stream.read(1)[0]
    types = list(stream.read(count))
    check(types == [2], "the VNC server offers password authentication only", f"security types {types}")
    stream.write(bytes([2]))
    stream.read(16)  # challenge
    stream.write(bytes(16))  # not the answer that the password gives
    result = struct.unpack(">I", stream.read(4))[0]
    check(result != 0, "a viewer without the password is refused", f"security result {result}")


def start_browser(home):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--window-size=1400,1000", f"--user-data-dir={home}/profile"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
    for flag in flags:
        options.add_argument(flag)
    # Crash reports and caches go to the test's own directory, not the user's.
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_CACHE_HOME=f"{home}/cache")
    return webdriver.Chrome(service=Service(CHROMEDRIVER, env=env), options=options)


def wait_until(what, condition, timeout=15):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting until {what}")
        time.sleep(0.1)


def log_in(driver, port, password):
    """Opens the session's page and answers its password prompt; returns
    the status noVNC shows once the connection is up or has been refused."""
    from selenium.webdriver.common.by import By

    driver.get(f"http://127.0.0.1:{port}/vnc.html?autoconnect=1")
    dialog = driver.find_element(By.ID, "noVNC_credentials_dlg")
    wait_until("noVNC asks for the password", lambda: "noVNC_open" in dialog.get_attribute("class"))
    driver.find_element(By.ID, "noVNC_password_input").send_keys(password)
    driver.find_element(By.ID, "noVNC_credentials_button").click()
    status = driver.find_element(By.ID, "noVNC_status")

    def outcome():
        if driver.execute_script("return document.documentElement.classList.contains('noVNC_connected')"):
            return "connected"
        text = status.get_attribute("textContent")
        return text if "rejected" in text or "closed" in text else None

    return wait_until("noVNC connects or is refused", outcome)


def canvas_pixel(driver, x, y):
    return tuple(driver.execute_script(
        "const c = document.querySelector('#noVNC_container canvas');"
        "return Array.from(c.getContext('2d').getImageData(arguments[0], arguments[1], 1, 1).data).slice(0, 3);",
        x, y))


def click_at(driver, x, y):
    """A real mouse click at the canvas point x, y (one canvas pixel is one
    page pixel, checked by the caller)."""
    from selenium.webdriver.common.actions.action_builder import ActionBuilder

    left, top = driver.execute_script(
        "const r = document.querySelector('#noVNC_container canvas').getBoundingClientRect();"
        "return [r.left, r.top];")
    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(int(left + x), int(top + y)).click()
    actions.perform()


def main():
    skip_unless_available(SESSION_COMMANDS + [CHROMIUM, CHROMEDRIVER], "remote_session_browser")
    try:
        import selenium  # noqa: F401
    except ImportError as error:
        print(f"SKIPPED remote_session_browser: {error}. tools/install-deps.sh (run by ./test.sh) installs "
              "python3-selenium.", flush=True)
        sys.exit(SKIP)
    tool, source_dir, output_dir = sys.argv[1:4]
    screenshot = os.path.join(output_dir, "remote-session-browser.png")

    with tempfile.TemporaryDirectory() as work:
        server = make_server_dir(source_dir, tool, work)
        session = RemoteSession(source_dir, server)
        driver = None
        try:
            session.start()
            session.check_private_and_loopback_only()
            check_refused_without_password(session.port)
            left, top, _, _ = session.window_geometry(MAIN_WINDOW)
            print(f"main window at {left}, {top} on {session.display}", flush=True)

            driver = start_browser(os.path.join(work, "browser"))
            wrong = session.password[::-1] + "x"
            refused = log_in(driver, session.port, wrong)
            check(refused != "connected", "the browser is refused with a wrong password", refused)
            connected = log_in(driver, session.port, session.password)
            check(connected == "connected", "the browser logs in with the password", connected)

            size = driver.execute_script(
                "const c = document.querySelector('#noVNC_container canvas');"
                "return [c.width, c.height, c.clientWidth, c.clientHeight];")
            check(size == [1280, 800, 1280, 800], "the browser shows the whole screen unscaled", size)
            points = [(left + x, top + y) for x, y in BACKGROUND]
            desktop = (5, 795)
            wait_until("the main window is drawn in the browser",
                       lambda: canvas_pixel(driver, *points[0]) != canvas_pixel(driver, *desktop))
            background = [canvas_pixel(driver, *p) for p in points]
            check(background[0] == background[1] != canvas_pixel(driver, *desktop),
                  "the browser shows the main window over the desktop", background)
            wait_until("noVNC's status line is gone", lambda: driver.execute_script(
                "return !document.getElementById('noVNC_status').classList.contains('noVNC_open');"))
            time.sleep(0.5)  # its fading out
            driver.save_screenshot(screenshot)
            print(f"screenshot: {screenshot}", flush=True)

            session.remember_processes()
            click_at(driver, left + EXIT_CENTRE[0], top + EXIT_CENTRE[1])
            status = session.wait()
            check(status == 0, "clicking Exit in the browser ends the tool and the session", f"status {status}, "
                               f"{session.errors()}")
            session.check_cleaned_up()
        finally:
            if driver is not None:
                driver.quit()
            session.kill()


if __name__ == "__main__":
    run_test(main)
