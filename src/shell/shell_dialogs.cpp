#include "shell/shell_dialogs.h"

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/window_requests.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/frmszkl.h"
#include "shell/frmAbout.h"
#include "shell/frmFlexNote.h"
#include "shell/frmbglsx.h"
#include "shell/frmcolor.h"
#include "shell/frmcrtsfh.h"
#include "shell/frmdygsz.h"
#include "shell/frmjsq.h"
#include "shell/frmsuom.h"
#include "shell/frmzdyjss.h"

namespace shell {

void RegisterShellDialogs(App& app, frmzhuct& main) {
  WindowRequests& w = main.Windows;
  auto modal = [&app](auto accessor) {
    return [&app, accessor](const WindowRequest&) { app.host.ShowModal((app.*accessor)()); };
  };
  w.SetOpener("frmcolor", modal(&App::Frmcolor));
  w.SetOpener("frmbglsx", modal(&App::Frmbglsx));
  w.SetOpener("frmzdyjss", modal(&App::Frmzdyjss));
  w.SetOpener("frmdygsz", modal(&App::Frmdygsz));
  w.SetOpener("frmAbout", modal(&App::FrmAbout));
  w.SetOpener("frmszkl", modal(&App::Frmszkl));
  // Opening it again only brings it to the front, with its row and texts.
  w.SetOpener("frmjsq", [&app](const WindowRequest&) {
    frmjsq& f = app.Frmjsq();
    app.host.Show(f);
    // The caret waits in the expression box, at its end.
    ui::Quietly([&] {
      if (!f.Text1.CanFocus()) return;
      f.Text1.SetFocus();
      f.Text1.SetSelStart(vb::Len(f.Text1.Text()));
    });
  });
  w.SetOpener("frmcrtsfh", [&app](const WindowRequest& r) {
    if (r.how == WindowShow::Hide)
      app.host.Hide(app.Frmcrtsfh());
    else
      app.host.Show(app.Frmcrtsfh());
  });
  // The notes the requester shows: the fee-rate notes (Text2) or the
  // machine-hour notes.
  w.SetOpener("frmsuom", [&app](const WindowRequest& r) {
    frmsuom& notes = app.Frmsuom();
    app.host.Load(notes);
    const auto feeRates = r.controls.find("Text2.Visible");
    if (feeRates != r.controls.end() && feeRates->second)
      notes.ShowFeeRateNotes();
    else
      notes.ShowMachineHourNotes();
    app.host.ShowModal(notes);
  });
  w.SetOpener("frmFlexNote", [&app, &main](const WindowRequest& r) {
    // A popup still open writes its note back before the next one shows.
    if (frmFlexNote* open = app.OpenFrmFlexNote()) open->Form_Deactivate();
    frmFlexNote& note = app.NewFrmFlexNote();
    note.txtNote.SetText(r.text);
    note.ShowNote(main.VSFlexGrid1.grid, main.HoverRow, main.HoverCol,
                  main.Left() + main.VSFlexGrid1.Left(), main.Top() + main.VSFlexGrid1.Top());
  });
}

}  // namespace shell
