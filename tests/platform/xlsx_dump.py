# Prints every attribute the workbook model writes, as openpyxl reads it
# back from an .xlsx file: one line per sheet setting, merge, row, column
# and cell that holds a value or a style.
import sys

import openpyxl
from openpyxl.utils import column_index_from_string


def side(s):
    return s.style or "-"


def style(o):
    f, a, b = o.font, o.alignment, o.border
    return (f"fmt={o.number_format} font={f.name},{f.sz:g},{'B' if f.b else ''}{'I' if f.i else ''} "
            f"align={a.horizontal or '-'},{a.vertical or '-'},{'wrap' if a.wrap_text else ''} "
            f"border={side(b.left)},{side(b.top)},{side(b.bottom)},{side(b.right)}")


def main(path):
    wb = openpyxl.load_workbook(path)
    for ws in wb.worksheets:
        print(f"sheet {ws.title}")
        ps, pm = ws.page_setup, ws.page_margins
        print(f"  page orientation={ps.orientation} paper={ps.paperSize} "
              f"title_rows={ws.print_title_rows} title_columns={ws.print_title_cols} "
              f"centred={ws.print_options.horizontalCentered}")
        print(f"  margins top={pm.top:.4f} bottom={pm.bottom:.4f} "
              f"header={pm.header:.4f} footer={pm.footer:.4f}")
        fit = ws.sheet_properties.pageSetUpPr is not None and ws.sheet_properties.pageSetUpPr.fitToPage
        breaks = [b.id for b in ws.row_breaks.brk]
        first = ps.firstPageNumber if ps.useFirstPageNumber else None
        if fit or ws.print_area or breaks or first:
            wide = 1 if ps.fitToWidth is None else ps.fitToWidth
            tall = 1 if ps.fitToHeight is None else ps.fitToHeight
            fitted = f"{wide}x{tall}" if fit else "-"
            print(f"  print fit={fitted} area={ws.print_area} "
                  f"breaks={','.join(str(b) for b in breaks) or '-'} first_page={first or '-'}")
        for kind, hf in (("header", ws.oddHeader), ("footer", ws.oddFooter)):
            parts = [f"{p.text or ''}@{p.size or ''}" for p in (hf.left, hf.center, hf.right)]
            print(f"  {kind} " + " | ".join(parts))
        for m in sorted(ws.merged_cells.ranges, key=lambda r: (r.min_row, r.min_col)):
            print(f"  merge {m.coord}")
        for key in sorted(ws.column_dimensions, key=column_index_from_string):
            d = ws.column_dimensions[key]
            if d.width or d.hidden or d.has_style:
                print(f"  column {d.min}-{d.max} width={d.width:g} hidden={d.hidden}"
                      + (f" {style(d)}" if d.has_style else ""))
        for key in sorted(ws.row_dimensions):
            d = ws.row_dimensions[key]
            if d.height is not None or d.hidden or d.has_style:
                height = "-" if d.height is None else f"{d.height:g}"
                print(f"  row {key} height={height} hidden={d.hidden}"
                      + (f" {style(d)}" if d.has_style else ""))
        for row in ws.iter_rows():
            for c in row:
                if c.value is None and not c.has_style:
                    continue
                value = "" if c.value is None else f"{type(c.value).__name__}:{c.value!r}"
                print(f"  {c.coordinate} {value} {style(c)}")


if __name__ == "__main__":
    main(sys.argv[1])
