"""Opens documents in a headless LibreOffice of a profile of its own and stores
each in another format, telling whether it opened as it is or only repaired.

    office_convert.py SECONDS PROFILE_DIR OUT_DIR FORMAT FILE...

FORMAT is a file extension ("pdf", "csv", "ods", "xlsx", "html"), optionally
followed by ":" and LibreOffice's filter name, as soffice --convert-to takes it.
Prints a JSON list with one object per file: input, output ("" when nothing was
written), loaded, repaired, the questions LibreOffice asked while loading and,
for a spreadsheet, what it holds of each sheet ("sheets"), how many pages
it prints on across and down, how many of its column page breaks the
document set itself ("columnBreaksSet") and where pages begin
("columnBreaks", "rowBreaks"). After SECONDS the
office is ended and the script fails.

soffice --convert-to cannot tell a repair: it answers LibreOffice's "the file is
corrupt, repair it?" itself and converts what the repair left. Here the same
headless soffice is driven through its UNO bridge, so that every question it
asks while loading is seen.
"""
import json
import os
import signal
import subprocess
import sys
import time
import uuid

import uno
import unohelper
from com.sun.star.task import XInteractionHandler

FILTERS = {
    "pdf": "calc_pdf_Export",
    "csv": "Text - txt - csv (StarCalc)",
    "ods": "calc8",
    "xlsx": "Calc MS Excel 2007 XML",
    "xls": "MS Excel 97",
    "html": "HTML (StarCalc)",
}


def prop(name, value):
    p = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
    p.Name = name
    p.Value = value
    return p


class RecordingHandler(unohelper.Base, XInteractionHandler):
    """Answers every question as a user agreeing would, and keeps its type."""

    def __init__(self):
        self.requests = []

    def handle(self, request):
        what = request.getRequest()
        self.requests.append(what.typeName if hasattr(what, "typeName") else type(what).__name__)
        choices = request.getContinuations()
        for wanted in ("XInteractionApprove", "XInteractionRetry", "XInteractionAbort"):
            for choice in choices:
                if any(t.typeName.endswith(wanted) for t in choice.getTypes()):
                    choice.select()
                    return


def connect(pipe, office):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe
    while True:
        try:
            return resolver.resolve(url)
        except Exception:
            if office.poll() is not None:
                raise RuntimeError("soffice ended before it could be reached")
            time.sleep(0.2)


def sheets_of(doc):
    """What LibreOffice holds of a spreadsheet: per sheet its name, the number
    of cells with a value, a text or a formula, and its pictures and charts."""
    if not hasattr(doc, "Sheets"):
        return []
    flags = 1 | 2 | 4 | 16  # VALUE, DATETIME, STRING, FORMULA
    sheets = []
    for i in range(doc.Sheets.Count):
        sheet = doc.Sheets.getByIndex(i)
        cells = 0
        for r in sheet.queryContentCells(flags).RangeAddresses:
            cells += (r.EndColumn - r.StartColumn + 1) * (r.EndRow - r.StartRow + 1)
        cursor = sheet.createCursor()
        cursor.gotoEndOfUsedArea(False)
        used = cursor.RangeAddress
        sheets.append({"name": sheet.Name, "cells": cells, "pictures": sheet.DrawPage.Count,
                       "pagesAcross": pages_along(sheet.ColumnPageBreaks, used.EndColumn),
                       "pagesDown": pages_along(sheet.RowPageBreaks, used.EndRow),
                       "columnBreaksSet": pages_along(sheet.ColumnPageBreaks, used.EndColumn, True) - 1,
                       "columnBreaks": page_starts(sheet.ColumnPageBreaks, used.EndColumn),
                       "rowBreaks": page_starts(sheet.RowPageBreaks, used.EndRow)})
    return sheets


def pages_along(breaks, last, set_only=False):
    """Pages of a printed sheet in one direction up to its last used column or
    row, by the page breaks Calc's own pagination puts in it (asking for them
    lays the sheet out first); with set_only, by the document's own breaks."""
    return 1 + sum(1 for b in breaks if 0 < b.Position <= last and (b.ManualBreak or not set_only))


def page_starts(breaks, last):
    """The columns or rows (from 1) up to the last used one that begin a
    page after the first, by Calc's own pagination."""
    return [b.Position + 1 for b in breaks if 0 < b.Position <= last]


def convert(desktop, path, out_dir, extension, filter_name):
    handler = RecordingHandler()
    result = {"input": path, "output": "", "loaded": False, "repaired": False, "requests": handler.requests}
    # Read-only: no lock file beside the document.
    args = (prop("Hidden", True), prop("ReadOnly", True), prop("InteractionHandler", handler))
    try:
        doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0, args)
    except Exception as e:
        result["error"] = str(e)
        doc = None
    result["repaired"] = any(r.endswith("BrokenPackageRequest") for r in handler.requests)
    if doc is None:
        return result
    result["loaded"] = True
    try:
        base = os.path.splitext(os.path.basename(path))[0]
        target = os.path.join(os.path.abspath(out_dir), base + "." + extension)
        doc.storeToURL(uno.systemPathToFileUrl(target), (prop("FilterName", filter_name),))
        result["output"] = target
    except Exception as e:
        result["error"] = str(e)
    # After the export: printing it to PDF has paginated every sheet at its print scale.
    result["sheets"] = sheets_of(doc)
    try:
        doc.close(True)
    except Exception:
        doc.dispose()
    return result


class TimedOut(BaseException):
    """Not an Exception: no handler of a single document may swallow it."""


def time_out(signum, frame):
    raise TimedOut()


def main(seconds, profile, out_dir, fmt, files):
    extension, _, filter_name = fmt.partition(":")
    filter_name = filter_name or FILTERS[extension]
    pipe = "vintaro_" + uuid.uuid4().hex
    office = subprocess.Popen(
        ["soffice", "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.abspath(profile)),
         "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
         "--accept=pipe,name=%s;urp;" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    signal.signal(signal.SIGALRM, time_out)
    signal.alarm(seconds)
    try:
        context = connect(pipe, office)
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        results = [convert(desktop, f, out_dir, extension, filter_name) for f in files]
        try:
            desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the office
        office.wait(timeout=60)
    finally:
        signal.alarm(0)
        # soffice starts the office as a child of its own: the whole group goes.
        try:
            os.killpg(office.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    json.dump(results, sys.stdout)


main(int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:])
