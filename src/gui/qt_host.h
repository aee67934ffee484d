#pragma once
// The host of the running program: real Qt dialogs with Chinese buttons, one
// FormView per loaded form, a QTimer per running Timer control.

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "gui/dialog_answerer.h"
#include "gui/pdf_file.h"
#include "platform/forms.h"

class QTimer;
class QPrinter;
class QPainter;

namespace gui {

class FormView;

class QtHost : public QObject, public ui::Host {
  Q_OBJECT

 public:
  QtHost();
  ~QtHost() override;

  // The view of a loaded form (made on first need), or nullptr.
  FormView* ViewOf(ui::Form& form);
  // The form shown modally last and still up, for windows that their
  // opener makes afresh; nullptr when none.
  ui::Form* ModalForm() const { return modal_.empty() ? nullptr : modal_.back(); }
  // Dialogs and pop-up menus go to `answerer` (borrowed) instead of the
  // screen, and it is told of each modal form; nullptr shows them again.
  void SetAnswerer(DialogAnswerer* answerer) { answerer_ = answerer; }

  ui::MsgAnswer MsgBox(const std::string& prompt, ui::MsgButtons buttons, ui::MsgIcon icon,
                       const std::string& title) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::optional<std::string> OpenFile(const ui::FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const ui::FileDialogOptions& options) override;
  std::optional<std::string> BrowseFolder(const std::string& title,
                                          const std::string& initialDir) override;
  std::optional<int32_t> ChooseColour(int32_t initial) override;
  std::optional<ui::Font> ChooseFont(const ui::Font& initial) override;
  bool PrinterSetup() override;
  // Printing (qt_host_print.cpp).
  std::optional<int> PrintDialog(const std::string& proposedPdf) override;
  bool BeginPrintJob(const std::string& title, const std::string& proposedPdf) override;
  std::string ChosenPdf() const override { return chosenPdf_; }
  bool PrintPages(print::PrintDocument& doc) override;
  bool EndPrintJob() override;
  // Sends the next jobs to a PDF file instead (tests and the print-to-file
  // choice of the dialog alike); an empty path goes back to the printer.
  void SetPrintToFile(const std::string& path);
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void ClearClipboard() override;
  void Load(ui::Form& form) override;
  void Show(ui::Form& form) override;
  void ShowModal(ui::Form& form) override;
  void Hide(ui::Form& form) override;
  bool Unload(ui::Form& form, ui::UnloadMode mode = ui::UnloadMode::Code) override;
  ui::Menu* PopupMenu(ui::Form& form, ui::Menu& menu) override;
  void StartTimer(ui::Timer& timer) override;
  void StopTimer(ui::Timer& timer) override;
  void FormDestroyed(ui::Form& form) override;
  void SendKeys(const std::string& keys) override;
  bool OpenDocument(const std::string& target) override;
  void DoEvents() override;
  double Now() override;
  int ScreenWidth() override;
  int ScreenHeight() override;
  void BeginViewBatch() override;
  void EndViewBatch() override;

 private:
  // While a batch runs every view holds its updates; a dialog, a pop-up menu
  // or DoEvents lets them catch up first, so the person never looks at a
  // window that lags behind its model.
  class Interaction;
  void HoldViews(bool hold);
  int batchDepth_ = 0;
  bool viewsHeld_ = false;

  FormView& EnsureView(ui::Form& form);
  void DropView(ui::Form& form);
  QWidget* ActiveWindow() const;
  // The answerer's path or text for the request; empty when it cancelled.
  std::optional<std::string> Answered(DialogRequest request);

  DialogAnswerer* answerer_ = nullptr;
  std::unique_ptr<QObject> doubleClickGuard_;
  std::map<ui::Form*, std::unique_ptr<FormView>> views_;
  std::vector<ui::Form*> modal_;
  struct Running {
    ui::Form* form;
    std::unique_ptr<QTimer> qtimer;
  };
  std::map<ui::Timer*, Running> timers_;
  // The printer the dialogs chose, kept for the jobs after them.
  QPrinter& Printer();
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> jobPainter_;
  bool jobHasPage_ = false;
  std::unique_ptr<PdfFile> jobPdf_;    // a job to a PDF file writes it itself
  std::vector<print::Page> jobPages_;  // each document's, in the last one's buffers
  std::string chosenPdf_;
  // A job that asks for its file asks at its end, when it knows its pages:
  // the person chooses a range of them. Until then they are held here.
  bool holding_ = false;
  std::vector<print::Page> heldPages_;
  QString heldProposal_;
  bool OutputPages(const std::vector<print::Page>& pages);
  bool EndHeldJob();
};

// Dialog filter "项目文件(*.qel)|*.qel|所有文件(*.*)|*.*" as Qt name filters.
QStringList QtFilters(const std::string& filter);

// Lets held views catch up while the person is asked something; the
// command that asks is under way meanwhile, whoever started it.
class QtHost::Interaction {
 public:
  explicit Interaction(QtHost& host) : host_(host), held_(host.viewsHeld_), command_(host) {
    if (held_) host_.HoldViews(false);
  }
  ~Interaction() {
    if (held_ && host_.batchDepth_ > 0) host_.HoldViews(true);
  }
  Interaction(const Interaction&) = delete;
  Interaction& operator=(const Interaction&) = delete;

 private:
  QtHost& host_;
  bool held_;
  ui::CommandScope command_;
};

}  // namespace gui
