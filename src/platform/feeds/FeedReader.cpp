/*
 * Parses RSS bytes with libxml2 into a title and an episode list. parseDocument builds the tree
 * with entity declarations refused, ParseFeed finds the first channel under the rss root,
 * readChannel walks its children, and readItem turns each item into an Episode or a refusal line.
 * Only un-namespaced RSS elements and the namespaced duration and transcript elements are read.
 */
#include "platform/feeds/FeedReader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

const char* const kPodcastNamespace = "https://podcastindex.org/namespace/1.0";

// Reached from the SAX callback through the context's _private pointer, so that after the parse a
// refused feed can be told apart from malformed XML.
struct ParseState {
    bool declaresEntities = false;
};

// Any entity declaration ends the parse: the feed is refused before anything is expanded.
void refuseEntity(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    xmlParserCtxtPtr ctxt = static_cast<xmlParserCtxtPtr>(context);
    static_cast<ParseState*>(ctxt->_private)->declaresEntities = true;
    xmlStopParser(ctxt);
}

bool isName(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// A match on either the namespace URI or the prefix alone counts, so a feed that binds the usual
// prefix to another URI is still read.
bool inNamespace(const xmlNode* node, const char* href, const char* prefix) {
    if (!node->ns)
        return false;
    const char* nodeHref = reinterpret_cast<const char*>(node->ns->href);
    const char* nodePrefix = reinterpret_cast<const char*>(node->ns->prefix);
    return (nodeHref && std::strcmp(nodeHref, href) == 0) ||
           (nodePrefix && std::strcmp(nodePrefix, prefix) == 0);
}

// The node's own text and CDATA, trimmed; entity references are not followed.
std::string textOf(const xmlNode* node) {
    std::string text;
    // Only direct children count: text inside nested elements is left out, and adjacent text and
    // CDATA pieces are joined before trimming.
    for (const xmlNode* child = node->children; child; child = child->next)
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
            child->content)
            text += reinterpret_cast<const char*>(child->content);
    const char* const space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return std::string();
    // Example: "  Title \n" has its first non-space at 2 and its last at 6, giving 6 + 1 - 2 = 5
    // characters, "Title".
    return text.substr(first, text.find_last_not_of(space) + 1 - first);
}

std::string attribute(const xmlNode* node, const char* name) {
    // The returned copy belongs to the caller, hence the xmlFree; a missing attribute gives an
    // empty string.
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return std::string();
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool isHttp(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 ||
           strncasecmp(url.c_str(), "https://", 8) == 0;
}

// "1:02:03", "02:03" or "123" (seconds); 0 when unreadable.
double durationSeconds(const std::string& text) {
    double seconds = 0.0;
    size_t at = 0;
    // Each part multiplies the total so far by 60 before adding: "1:02:03" gives (1*60+2)*60+3 =
    // 3723 and "02:03" gives 123. Parts after the third are ignored, and a stray character or a
    // negative part gives 0.
    for (int part = 0; part < 3 && at < text.size(); ++part) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str() + at, &end);
        if (end == text.c_str() + at || value < 0.0)
            return 0.0;
        seconds = seconds * 60.0 + value;
        at = static_cast<size_t>(end - text.c_str());
        if (at < text.size() && text[at] != ':')
            return 0.0;
        ++at;
    }
    return seconds;
}

std::string itemName(const Episode& episode) {
    return episode.title.empty() ? std::string("(題のない回)") : episode.title;
}

// The item's episode; false with the line that says why it is left out.
bool readItem(const xmlNode* item, Episode& episode, std::string& refused) {
    std::string guid;
    bool hasEnclosure = false;
    for (const xmlNode* node = item->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        // A later title or guid overwrites an earlier one.
        if (isName(node, "title") && !node->ns)
            episode.title = textOf(node);
        else if (isName(node, "guid") && !node->ns)
            guid = textOf(node);
        else if (isName(node, "pubDate") && !node->ns)
            episode.published = textOf(node);
        else if (isName(node, "duration") &&
                 inNamespace(node, "http://www.itunes.com/dtds/podcast-1.0.dtd", "itunes"))
            episode.seconds = durationSeconds(textOf(node));
        else if (isName(node, "enclosure") && !node->ns && !hasEnclosure) {
            // Only the first enclosure is read; a missing or non-numeric length gives 0 from
            // strtoll, and a negative one is set to 0 below.
            hasEnclosure = true;
            episode.audioUrl = attribute(node, "url");
            episode.audioType = attribute(node, "type");
            episode.audioBytes = std::strtoll(attribute(node, "length").c_str(), nullptr, 10);
        } else if (isName(node, "transcript") && inNamespace(node, kPodcastNamespace, "podcast")) {
            TranscriptLink link{attribute(node, "url"), attribute(node, "type"),
                                attribute(node, "language"), attribute(node, "rel")};
            // Transcript links that are not http or https are dropped without a refusal line.
            if (isHttp(link.url))
                episode.transcripts.push_back(link);
        }
    }
    // An item is refused on the first check it fails, in this order: no audio address, an address
    // that is not http or https, then a type that does not start with "audio/" in any case.
    if (!hasEnclosure || episode.audioUrl.empty()) {
        refused = "音声のない回を飛ばしました: " + itemName(episode);
        return false;
    }
    if (!isHttp(episode.audioUrl)) {
        refused = "http/https でない音声を断りました: " + itemName(episode) + " (" +
                  episode.audioUrl + ")";
        return false;
    }
    if (strncasecmp(episode.audioType.c_str(), "audio/", 6) != 0) {
        refused = "音声でない添付を断りました: " + itemName(episode) + " (" +
                  (episode.audioType.empty() ? std::string("種類なし") : episode.audioType) + ")";
        return false;
    }
    if (episode.audioBytes < 0)
        episode.audioBytes = 0;
    // With no guid, the audio address identifies the episode.
    episode.identity = guid.empty() ? episode.audioUrl : guid;
    return true;
}

void readChannel(const xmlNode* channel, FeedRead& read) {
    for (const xmlNode* node = channel->children; node; node = node->next) {
        // The channel's title is the last un-namespaced title child; refusal lines keep the feed's
        // order.
        if (isName(node, "title") && !node->ns) {
            read.title = textOf(node);
        } else if (isName(node, "item") && !node->ns) {
            Episode episode;
            std::string refused;
            if (readItem(node, episode, refused))
                read.episodes.push_back(std::move(episode));
            else
                read.refused.push_back(refused);
        }
    }
}

xmlDocPtr parseDocument(const std::string& bytes, ParseState& state) {
    // call_once runs the global parser setup only once, even when feeds are parsed on several
    // threads at once.
    static std::once_flag ready;
    std::call_once(ready, [] { xmlInitParser(); });
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
    if (!ctxt)
        return nullptr;
    // No XML_PARSE_NOENT (entities would be replaced), no DTD loading, no network.
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // Set on the context's own SAX table, so every entity declaration goes to refuseEntity instead
    // of being recorded.
    ctxt->sax->entityDecl = refuseEntity;
    ctxt->_private = &state;
    xmlParseDocument(ctxt);
    // A stopped or failed parse can still leave a partial tree in myDoc, so that tree is freed
    // instead of returned.
    xmlDocPtr doc = ctxt->myDoc;
    if (!ctxt->wellFormed || state.declaresEntities) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return doc;
}

} // namespace

FeedRead ParseFeed(const std::string& bytes) {
    FeedRead read;
    // The size check runs before any parsing, so oversized input never reaches libxml2.
    if (bytes.size() > kMaxFeedBytes) {
        read.status = kFeedTooLarge;
        return read;
    }
    ParseState state;
    xmlDocPtr doc = parseDocument(bytes, state);
    if (!doc) {
        read.status = state.declaresEntities ? kFeedEntities : kFeedNotXml;
        return read;
    }
    const xmlNode* root = xmlDocGetRootElement(doc);
    const xmlNode* channel = nullptr;
    // The root must be named rss; its first channel child is used, with or without a namespace,
    // and any others are ignored.
    if (root && isName(root, "rss"))
        for (const xmlNode* node = root->children; node && !channel; node = node->next)
            if (isName(node, "channel"))
                channel = node;
    if (channel) {
        readChannel(channel, read);
        read.status = kFeedRead;
    } else {
        read.status = kFeedNotRss;
    }
    xmlFreeDoc(doc);
    return read;
}

// kFeedRead gives an empty line; any status not listed falls back to the line for unreadable XML.
std::string FeedStatusLine(int status) {
    switch (status) {
    case kFeedRead:
        return std::string();
    case kFeedTooLarge:
        return "フィードが大きすぎます";
    case kFeedEntities:
        return "実体を宣言したフィードは読みません";
    case kFeedNotRss:
        return "RSS のフィードではありません";
    default:
        return "フィードの XML が読めません";
    }
}
