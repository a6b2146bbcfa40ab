#!/bin/bash
# Remakes the workbooks beside this script from multisheet.fods with
# LibreOffice (libreoffice-calc-nogui, python3-uno), as the tests found them:
#   multisheet.xlsx            four sheets: a formula, a merged and formatted
#                              title, column widths, a picture, an older
#                              "Отчет" with a picture and a print area, a
#                              defined name used by a formula of another sheet
#   multisheet.xls             the same in the Excel 97-2003 format
#   multisheet.ods             the same as an OpenDocument spreadsheet
#   multisheet-encrypted.xlsx  the same, saved with the password "vintaro"
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

/usr/bin/python3 - "$here" "$profile" <<'PY'
import os, signal, subprocess, sys, time, uuid
import uno

here, profile = sys.argv[1], sys.argv[2]
pipe = "vintaro_" + uuid.uuid4().hex
office = subprocess.Popen(["soffice", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile), "--headless",
                           "--invisible", "--norestore", "--accept=pipe,name=%s;urp;" % pipe],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
while True:
    try:
        context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        break
    except Exception:
        time.sleep(0.2)


def prop(name, value):
    p = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
    p.Name, p.Value = name, value
    return p


def named(name, value):
    v = uno.createUnoStruct("com.sun.star.beans.NamedValue")
    v.Name, v.Value = name, value
    return v


try:
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.join(here, "multisheet.fods")), "_blank", 0,
                                       (prop("Hidden", True), prop("ReadOnly", True)))
    # Office's standard encryption (ECMA-376); LibreOffice fails on the agile one here.
    password = uno.Any("[]com.sun.star.beans.NamedValue",
                       (named("OOXPassword", "vintaro"), named("CryptoType", "Standard")))
    for name, props in (("multisheet.xlsx", (prop("FilterName", "Calc MS Excel 2007 XML"),)),
                        ("multisheet.xls", (prop("FilterName", "MS Excel 97"),)),
                        ("multisheet.ods", (prop("FilterName", "calc8"),)),
                        ("multisheet-encrypted.xlsx", (prop("FilterName", "Calc MS Excel 2007 XML"),
                                                       prop("EncryptionData", password)))):
        uno.invoke(doc, "storeToURL", (uno.systemPathToFileUrl(os.path.join(here, name)),
                                       uno.Any("[]com.sun.star.beans.PropertyValue", props)))
    doc.close(True)
finally:
    os.killpg(office.pid, signal.SIGKILL)
PY
ls -l "$here"/multisheet*.xls* "$here"/multisheet.ods
