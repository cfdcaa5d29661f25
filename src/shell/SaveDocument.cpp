/*
 * Holds a save as an XML tree together with node handles to its fields, so that they are reached
 * without searching by name. A document comes either from the built-in template or from parsed
 * text, and both paths end in index(), which looks up the required elements and fills the handles.
 * Parsed text lacking one of them is refused with a reason. The handles point into the document's
 * own tree, so what is changed through them appears in markup().
 */
#include "shell/SaveDocument.h"

#include <cstddef>

namespace velmora {

namespace {

constexpr const char* kRoot = "saveTemplate";
constexpr const char* kGroup = "b";
constexpr const char* kCell = "c";

// Appends rather than assigns, because pugixml may deliver the output in several pieces. The
// target string is held by reference and must outlive the writer.
class StringWriter : public pugi::xml_writer {
  public:
    explicit StringWriter(std::string& out) : mOut(out) {}
    void write(const void* data, std::size_t size) override {
        mOut.append(static_cast<const char*>(data), size);
    }

  private:
    std::string& mOut;
};

void appendText(pugi::xml_node parent, const char* name, const char* text) {
    parent.append_child(name).text().set(text);
}

// Six `b` of sixty `c`; `first` goes into level index 0 of each pack, `rest` into the others.
void appendGrid(pugi::xml_node parent, const char* name, const char* first, const char* rest) {
    pugi::xml_node grid = parent.append_child(name);
    for (int pack = 0; pack < SaveDocument::kPacks; ++pack) {
        pugi::xml_node group = grid.append_child(kGroup);
        for (int level = 0; level < SaveDocument::kLevels; ++level) {
            appendText(group, kCell, level == 0 ? first : rest);
        }
    }
}

// The first `out.size()` children of that name, in order; false when there are fewer.
template <std::size_t N>
bool takeChildren(pugi::xml_node parent, const char* name, std::array<pugi::xml_node, N>& out) {
    // Stepping by name skips siblings called something else, and children beyond the first N are
    // ignored. On failure the entries already found stay in the array, so callers must not use it
    // then.
    pugi::xml_node node = parent.child(name);
    for (std::size_t i = 0; i < N; ++i, node = node.next_sibling(name)) {
        if (!node) {
            return false;
        }
        out[i] = node;
    }
    return true;
}

// Checks the shape only: cell texts are not looked at. Packs count from 1 in the error, so a short
// groups[0] is reported as pack 1.
bool indexGrid(pugi::xml_node root, const char* name, SaveDocument::Grid<pugi::xml_node>& grid,
               std::string& error) {
    const pugi::xml_node table = root.child(name);
    if (!table) {
        error = std::string("no ") + name + " element";
        return false;
    }
    std::array<pugi::xml_node, SaveDocument::kPacks> groups;
    if (!takeChildren(table, kGroup, groups)) {
        error = std::string(name) + " has fewer than six packs";
        return false;
    }
    for (int pack = 0; pack < SaveDocument::kPacks; ++pack) {
        if (!takeChildren(groups[pack], kCell, grid[pack])) {
            error = std::string(name) + " pack " + std::to_string(pack + 1) +
                    " has fewer than sixty levels";
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<SaveDocument> SaveDocument::makeTemplate() {
    std::unique_ptr<SaveDocument> doc(new SaveDocument);
    pugi::xml_node root = doc->mDoc.append_child(kRoot);
    appendText(root, "totalHintLeft", "5");
    appendText(root, "soundEnabled", "true");
    appendText(root, "musicEnabled", "true");
    appendText(root, "tutorPlayed", "0");
    pugi::xml_node medals = root.append_child("achievement");
    for (int i = 0; i < kMedals; ++i) {
        appendText(medals, kGroup, "0");
    }
    appendText(root, "totalCompleted", "0");
    appendGrid(root, "levelBestTime", "0", "0");
    appendGrid(root, "levelHighScore", "0", "0");
    // Only the first level of a pack starts at 0; the other fifty-nine start at -1.
    appendGrid(root, "levelStatus", "0", "-1");
    std::string unused;
    // Cannot fail here as long as the elements appended above match the names and counts index()
    // asks for, so a change to one has to be made in both.
    doc->index(unused);
    return doc;
}

std::unique_ptr<SaveDocument> SaveDocument::parse(std::string_view markup, std::string& error) {
    std::unique_ptr<SaveDocument> doc(new SaveDocument);
    // load_buffer works on its own copy, so the markup may go away after the call. The encoding is
    // fixed to UTF-8 instead of being detected, and parse_default drops comments and the XML
    // declaration from the tree.
    const pugi::xml_parse_result parsed = doc->mDoc.load_buffer(
        markup.data(), markup.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string("not XML (") + parsed.description() + " at offset " +
                std::to_string(parsed.offset) + ")";
        return nullptr;
    }
    // On failure the document is destroyed with its handles, so a caller never receives one that
    // is only partly indexed.
    if (!doc->index(error)) {
        return nullptr;
    }
    return doc;
}

bool SaveDocument::index(std::string& error) {
    const pugi::xml_node root = mDoc.child(kRoot);
    if (!root) {
        error = std::string("no ") + kRoot + " element";
        return false;
    }
    const auto element = [&](const char* name, pugi::xml_node& out) {
        out = root.child(name);
        if (!out) {
            error = std::string("no ") + name + " element";
        }
        return static_cast<bool>(out);
    };
    pugi::xml_node medals;
    // The chain stops at the first missing element, so the error names that one and is not
    // overwritten by later lookups.
    if (!element("totalHintLeft", totalHintLeft) || !element("soundEnabled", soundEnabled) ||
        !element("musicEnabled", musicEnabled) || !element("tutorPlayed", tutorPlayed) ||
        !element("achievement", medals)) {
        return false;
    }
    if (!takeChildren(medals, kGroup, achievement)) {
        error = "achievement has fewer than three medals";
        return false;
    }
    // Evaluated left to right with the same early stop; a grid after the failing one is left
    // unfilled.
    return indexGrid(root, "levelBestTime", levelBestTime, error) &&
           indexGrid(root, "levelHighScore", levelHighScore, error) &&
           indexGrid(root, "levelStatus", levelStatus, error);
}

std::string SaveDocument::markup() const {
    std::string out;
    StringWriter writer(out);
    // Printing from the root element with format_raw gives compact text without added indentation
    // or line breaks. Elements index() does not know are still in the tree and are written back
    // too.
    mDoc.child(kRoot).print(writer, "", pugi::format_raw);
    return out;
}

}  // namespace velmora
