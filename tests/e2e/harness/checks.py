"""What a failed check raises, and waiting for a condition."""

import time


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(attempt, timeout, what, interval=0.1):
    """The first true value of attempt(), tried until `timeout` seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = attempt()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)
