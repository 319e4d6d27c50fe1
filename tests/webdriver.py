"""A Chromium session through chromedriver's WebDriver API, for the tests that drive pages."""

import json
import os
import shutil
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.request

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


def fail(message):
    print("browser: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


class WebDriverError(Exception):
    pass


class Browser:
    """A Chromium session through chromedriver's HTTP API."""

    def __init__(self, work):
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        driver = shutil.which("chromedriver")
        if not chromium or not driver:
            fail("chromium and chromedriver are needed (Debian: chromium chromium-driver); "
                 "scripts/deps.sh installs them")
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        self.log = open(os.path.join(work, "chromedriver.log"), "w")
        self.process = subprocess.Popen([driver, "--port=%d" % port], stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.base = "http://127.0.0.1:%d" % port
        for _ in range(200):
            try:
                if self.request("GET", "/status").get("ready"):
                    break
            except (OSError, WebDriverError):
                pass
            time.sleep(0.05)
        else:
            self.close()
            fail("chromedriver did not start")
        args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--user-data-dir=" + os.path.join(work, "profile"),
                "--window-size=1280,1000"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        capabilities = {"alwaysMatch": {"browserName": "chrome", "goog:chromeOptions": {
            "binary": chromium, "args": args}}}
        self.session = self.request("POST", "/session", {"capabilities": capabilities})["sessionId"]

    def request(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        if method == "POST" and data is None:
            data = b"{}"
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as e:
            value = json.load(e).get("value", {})
            raise WebDriverError("%s: %s" % (value.get("error"), value.get("message", "")[:300]))

    def command(self, method, path, body=None):
        return self.request(method, "/session/" + self.session + path, body)

    def open(self, url):
        self.command("POST", "/url", {"url": url})

    def run(self, script, *args):
        return self.command("POST", "/execute/sync", {"script": script, "args": list(args)})

    def element(self, css):
        return self.command("POST", "/element", {"using": "css selector", "value": css})[ELEMENT]

    def click(self, css):
        self.command("POST", "/element/%s/click" % self.element(css))

    def keys(self, css, text):
        self.command("POST", "/element/%s/value" % self.element(css), {"text": text})

    def pointer(self, steps):
        self.command("POST", "/actions", {"actions": [{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": steps}]})
        self.command("DELETE", "/actions")

    def no_alert(self, where):
        try:
            text = self.command("GET", "/alert/text")
        except WebDriverError as e:
            check("no such alert" in str(e), where + ": " + str(e))
            return
        fail(where + ": a dataset text ran as script and opened an alert: " + str(text))

    def size(self, width, height):
        self.command("POST", "/window/rect", {"width": width, "height": height})

    def metrics(self, width, height):
        self.command("POST", "/goog/cdp/execute", {
            "cmd": "Emulation.setDeviceMetricsOverride",
            "params": {"width": width, "height": height, "deviceScaleFactor": 1,
                       "mobile": width < 500}})

    def screenshot(self, path, width):
        self.metrics(width, min(self.run("return document.documentElement.scrollHeight"), 8000))
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.command("GET", "/screenshot")))
        self.metrics(width, 900)

    def cdp(self, command, params=None):
        return self.command("POST", "/goog/cdp/execute", {"cmd": command, "params": params or {}})

    def close(self):
        try:
            if hasattr(self, "session"):
                self.request("DELETE", "/session/" + self.session)
        except (OSError, WebDriverError):
            pass
        self.process.terminate()
        self.process.wait(timeout=20)
        self.log.close()
