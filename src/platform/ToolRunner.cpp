#include "platform/ToolRunner.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/utils.h>

long RunTool(const wxString& program, const std::vector<wxString>& arguments) {
    // A missing tool would only show as the forked child's exit code 255; say it here.
    if (!wxFileName::IsFileExecutable(program)) {
        wxLogMessage("Execution of command '%s' failed", program);
        return -1;
    }
    std::vector<wxString> all;
    all.push_back(program);
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<wxWCharBuffer> buffers;
    for (const wxString& argument : all)
        buffers.push_back(argument.wc_str());
    std::vector<const wchar_t*> argv;
    for (const wxWCharBuffer& buffer : buffers)
        argv.push_back(buffer.data());
    argv.push_back(nullptr);

    wxProcess process;
    process.Redirect(); // output is read while the tool runs, then dropped
    // A tool that exits with 255 also gives -1 here. The tool leads a session of its own:
    // Ctrl+C in a terminal reaches the whole foreground process group, and the program,
    // which closes only after the tool has ended, must not find its work cut short.
    return wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_HIDE_CONSOLE | wxEXEC_MAKE_GROUP_LEADER,
                     &process);
}
