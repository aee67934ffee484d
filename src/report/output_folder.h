#pragma once
// Where the report window's files go: the save dialogs of 到Excel and
// 导出RTF and the PDF file that printing without a printer asks for start
// in the folder the user saved in last (kept in the settings), else in the
// project's folder, else in the home folder; a folder is proposed only when
// it exists and can be written.

#include <filesystem>
#include <string>

class App;

namespace report {

// The first of the last folder used and the project file's folder that
// exists and can be written; `home` when neither does.
std::filesystem::path PickOutputFolder(const std::string& lastFolder,
                                       const std::string& projectFile,
                                       const std::filesystem::path& home);

// The folder the next report file is proposed in.
std::string OutputFolder(App& app);

// Keeps the folder of `file`, just saved, for the next proposal.
void RememberOutputFolder(App& app, const std::string& file);

// A report's title as a file name: runs of blanks folded into one, the
// characters no file name may hold taken out; "报表" when nothing is left.
// The PDF, the workbook and the RTF of a report are all named by it.
std::string FileNameOfTitle(const std::string& title);

// The RTF file of the sheet `sheet` of report `id`: the report's title as
// the catalogue gives it, then the sheet's number.
std::string ProposedRtf(int id, const std::string& sheet);

// The PDF file a print job of the report titled `title` proposes.
std::string ProposedPdf(App& app, const std::string& title);

}  // namespace report
