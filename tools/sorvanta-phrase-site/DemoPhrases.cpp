/*
 * Picks the demo phrases' folder: the build tree's phrase-site when its site list exists, else the
 * installed share path.
 */
#include "DemoPhrases.h"

#include <unistd.h>

#include "SiteFolder.h"

std::string DemoPhrasesFolder(const std::string& executableFolder) {
    if (executableFolder.empty())
        return "phrase-site";
    const std::string built = executableFolder + "phrase-site";
    if (access((built + "/" + kSiteListName).c_str(), F_OK) == 0)
        return built;
    return executableFolder + "../share/sorvanta/phrase-site";
}
