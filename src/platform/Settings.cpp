#include "platform/Settings.h"

#include <cstdlib>

#include "platform/SettingsFile.h"
#include "platform/StateFile.h"

const char* const kDefaultPhraseHost = "http://127.0.0.1:8765";
const char* const kDefaultMakerUrl = "http://www.sorvanta.example/";

namespace {

std::string g_standIn; // the default site's stand-in for this run; empty: none

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

StoredSettings stored() {
    const std::string path = StateFilePath();
    // With no state file path, every stored value is empty and only the environment and the
    // defaults count.
    return path.empty() ? StoredSettings() : ReadStoredSettings(path);
}

std::string firstOf(const std::string& a, const std::string& b, const std::string& c) {
    // Example: firstOf("", "h", "d") gives "h", and firstOf("", "", "d") gives "d".
    return !a.empty() ? a : !b.empty() ? b : c;
}

std::string defaultHost() {
    return g_standIn.empty() ? std::string(kDefaultPhraseHost) : g_standIn;
}

} // namespace

std::string PageHost() {
    return firstOf(environment("SORVANTA_PAGE_HOST"), stored().pageHost, defaultHost());
}
std::string AudioHost() {
    return firstOf(environment("SORVANTA_AUDIO_HOST"), stored().audioHost, defaultHost());
}
std::string MakerUrl() {
    return firstOf(environment("SORVANTA_MAKER_URL"), stored().makerUrl, kDefaultMakerUrl);
}

bool UsesDefaultPhraseSite() {
    // One read of the state file serves both stored hosts here, whereas PageHost and AudioHost
    // each read it separately.
    const StoredSettings settings = stored();
    return environment("SORVANTA_PAGE_HOST").empty() &&
           environment("SORVANTA_AUDIO_HOST").empty() && settings.pageHost.empty() &&
           settings.audioHost.empty();
}

void SetDefaultPhraseSiteStandIn(const std::string& host) {
    g_standIn = host;
}
