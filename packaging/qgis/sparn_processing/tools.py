"""Finding sparn's installed tools and running one of them for an algorithm.

The algorithms run the tools themselves, never a copy of their code, so that a
result in QGIS is byte for byte the tool's and the workbench's. A tool is
looked for in the folder the provider's setting names (and only there when it
names one), then beside the plugin (an installed plugin lives in
PREFIX/share/qgis/python/plugins, the tools in PREFIX/bin), then on PATH.
"""

import os
import selectors
import shutil
import signal
import subprocess

from qgis.core import QgsProcessingException, QgsProcessingFeedback, QgsSettings

# The provider's setting, as Processing keeps it in the profile's QGIS3.ini.
TOOLS_FOLDER_SETTING = "SPARN_TOOLS_FOLDER"
TOOLS_FOLDER_DESCRIPTION = "Folder of the sparn tools"
SETTING_PLACE = (
    'the setting "' + TOOLS_FOLDER_DESCRIPTION + '" (Settings > Options > Processing > Providers > sparn)'
)

# How long to wait for a line of progress before asking again whether the
# user cancelled; the wait sleeps, it does not spin.
CANCEL_POLL_SECONDS = 0.2
# A cancelled tool gets this long to remove its temporary file after SIGTERM.
TERMINATE_SECONDS = 10


def tools_folder_setting():
    value = QgsSettings().value("Processing/Configuration/" + TOOLS_FOLDER_SETTING, "")
    return str(value or "").strip()


def beside_plugin():
    plugin_folder = os.path.dirname(os.path.abspath(__file__))
    # PREFIX/share/qgis/python/plugins/sparn_processing -> PREFIX/bin
    return os.path.normpath(os.path.join(plugin_folder, "..", "..", "..", "..", "..", "bin"))


def _is_program(path):
    return os.path.isfile(path) and os.access(path, os.X_OK)


def find_tool(name):
    """The path of the program name, or a QgsProcessingException that says where it was looked for."""
    folder = tools_folder_setting()
    if folder:
        path = os.path.join(folder, name)
        if _is_program(path):
            return path
        raise QgsProcessingException(
            "{} is not in {}, the folder that {} names".format(name, folder, SETTING_PLACE)
        )
    path = os.path.join(beside_plugin(), name)
    if _is_program(path):
        return path
    found = shutil.which(name)
    if found:
        return found
    raise QgsProcessingException(
        "{} was found neither beside the plugin ({}) nor on PATH; install sparn, "
        "or name the folder of its tools in {}".format(name, beside_plugin(), SETTING_PLACE)
    )


class TickReader:
    """Reads GDAL's progress ticks ("0...10...20 ... 100 - done.") as they arrive."""

    def __init__(self):
        self.ticks = -1
        self.number = ""

    def feed(self, text):
        """Takes more of the line; returns the percentage reached so far."""
        for character in text:
            if character.isdigit():
                self.number += character
                continue
            self._end_number()
            if character == ".":
                self.ticks += 1
        return max(0.0, self.ticks * 2.5)

    def finish(self):
        self._end_number()
        return max(0.0, self.ticks * 2.5)

    def _end_number(self):
        if self.number:
            self.ticks = int(self.number) // 10 * 4
            self.number = ""


def tool_error(tool_name, stderr_text):
    """The one line a failed tool said, without its program name; the usage that may follow is left out."""
    prefix = tool_name + ": "
    for line in stderr_text.splitlines():
        if line.startswith(prefix) and not line.startswith(prefix + "note: "):
            return line[len(prefix):]
    lines = [line for line in stderr_text.splitlines() if line.strip()]
    return lines[0] if lines else "ended without saying why"


def run_tool(tool_name, arguments, feedback, cwd=None):
    """Runs the tool with --progress, its ticks shown on feedback, until it ends or the user cancels.

    A tool that fails raises one QgsProcessingException with its line. A
    cancelled tool is sent SIGTERM, on which it removes its temporary file
    and ends; the run then returns False.
    """
    if feedback is None:
        feedback = QgsProcessingFeedback()
    program = find_tool(tool_name)
    command = [program] + [str(a) for a in arguments] + ["--progress"]
    feedback.pushCommandInfo(" ".join(_quoted(a) for a in command))
    try:
        process = subprocess.Popen(
            command,
            cwd=cwd,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
        )
    except OSError as error:
        raise QgsProcessingException("{} cannot be started: {}".format(program, error.strerror or error))
    reader = TickReader()
    errors = []
    cancelled = False
    with selectors.DefaultSelector() as selector:
        selector.register(process.stdout, selectors.EVENT_READ, "out")
        selector.register(process.stderr, selectors.EVENT_READ, "err")
        open_streams = 2
        while open_streams:
            if feedback.isCanceled() and not cancelled:
                cancelled = True
                process.send_signal(signal.SIGTERM)
            for key, _ in selector.select(CANCEL_POLL_SECONDS):
                chunk = os.read(key.fileobj.fileno(), 4096)
                if not chunk:
                    selector.unregister(key.fileobj)
                    open_streams -= 1
                elif key.data == "out":
                    feedback.setProgress(reader.feed(chunk.decode("ascii", "replace")))
                else:
                    errors.append(chunk)
    try:
        status = process.wait(TERMINATE_SECONDS if cancelled else None)
    except subprocess.TimeoutExpired:
        process.kill()
        status = process.wait()
    process.stdout.close()
    process.stderr.close()
    stderr_text = b"".join(errors).decode("utf-8", "replace")
    for line in stderr_text.splitlines():
        if line.startswith(tool_name + ": note: "):
            feedback.pushWarning(line[len(tool_name) + 2:])
    if cancelled:
        feedback.pushInfo("{} was cancelled; it left no file.".format(tool_name))
        return False
    if status != 0:
        raise QgsProcessingException(tool_error(tool_name, stderr_text))
    feedback.setProgress(reader.finish())
    return True


def _quoted(argument):
    text = str(argument)
    if text and all(c.isalnum() or c in "-_./=,:+" for c in text):
        return text
    return "'" + text.replace("'", "'\\''") + "'"
