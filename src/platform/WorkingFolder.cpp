#include "platform/WorkingFolder.h"

#include <stdlib.h>

#include <filesystem>

namespace {
class Folder {
public:
    Folder() {
        const char* tmp = getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/sorvanta-work-XXXXXX";
        if (mkdtemp(&name[0]))
            m_path = name + "/";
    }
    ~Folder() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
} // namespace

std::string WorkingFolder() {
    static Folder folder;
    return folder.Path();
}
