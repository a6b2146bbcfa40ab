import base64
import json
import sys
import xml.etree.ElementTree as ET
import zipfile

import openpyxl


def side(s):
    return s.style if s is not None and s.style else None


def main(path):
    wb = openpyxl.load_workbook(path)
    out = {"sheets": wb.sheetnames, "active": wb.active.title if wb.active else None, "data": {},
           "selected": [ws.title for ws in wb.worksheets if ws.sheet_view.tabSelected],
           "names": sorted("%s|%s|%s" % (n.name, n.localSheetId, n.attr_text) for n in wb.defined_names.definedName)}
    for ws in wb.worksheets:
        cells = {}
        for row in ws.iter_rows():
            for c in row:
                if c.value is None and not c.has_style:
                    continue
                cells[c.coordinate] = {
                    "value": c.value if isinstance(c.value, (int, float, str, type(None))) else str(c.value),
                    "type": c.data_type,
                    "number_format": c.number_format,
                    "bold": bool(c.font.b),
                    "size": c.font.sz,
                    "halign": c.alignment.horizontal,
                    "valign": c.alignment.vertical,
                    "wrap": bool(c.alignment.wrap_text),
                    "fill": c.fill.fgColor.rgb if c.fill and c.fill.fill_type else None,
                    "border": [side(c.border.left), side(c.border.right), side(c.border.top), side(c.border.bottom)],
                }
        out["data"][ws.title] = {
            "cells": cells,
            "merged": [str(r) for r in ws.merged_cells.ranges],
            "widths": {k: v.width for k, v in ws.column_dimensions.items() if v.width},
            "heights": {str(k): v.height for k, v in ws.row_dimensions.items() if v.height is not None},
            "images": [
                "%s%d" % (openpyxl.utils.get_column_letter(i.anchor._from.col + 1), i.anchor._from.row + 1)
                for i in getattr(ws, "_images", [])
            ],
            "imageData": [base64.b64encode(i._data()).decode("ascii") for i in getattr(ws, "_images", [])],
        }
    json.dump(out, sys.stdout, default=str)


def parts(path):
    with zipfile.ZipFile(path) as package:
        types = ET.fromstring(package.read("[Content_Types].xml"))
        json.dump({"parts": sorted(package.namelist()),
                   "typedParts": sorted(o.get("PartName") for o in types if o.tag.endswith("Override"))}, sys.stdout)


if sys.argv[1] == "--parts":
    parts(sys.argv[2])
else:
    main(sys.argv[1])
