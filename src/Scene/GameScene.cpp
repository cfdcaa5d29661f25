#include "Scene/GameScene.h"

#include <charconv>

#include "platform/runtime/Log.h"

namespace velmora {

namespace {

constexpr int kPacks = 6;
constexpr int kLevelsPerPack = 60;

// A plain decimal number without sign, spaces or leading zeros.
std::optional<int> plainNumber(std::string_view digits) {
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) {
        return std::nullopt;
    }
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<LevelKey> LevelKey::parse(std::string_view text) {
    const auto separator = text.find('_');
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    const auto pack = plainNumber(text.substr(0, separator));
    const auto level = plainNumber(text.substr(separator + 1));
    if (!pack || !level || *pack >= kPacks || *level >= kLevelsPerPack) {
        return std::nullopt;
    }
    return LevelKey{*pack, *level};
}

std::string LevelKey::text() const {
    return std::to_string(packIndex) + "_" + std::to_string(levelIndex);
}

void GameScene::setLevel(const std::string& key) {
    if (key.empty()) {
        return;
    }
    const auto level = LevelKey::parse(key);
    if (!level) {
        platform::Log::write("not a level: " + key);
        return;
    }
    LEVEL = level->packIndex + 1;
    SUBLEVEL = level->levelIndex;
}

void GameScene::load(const SceneData&) {}

void GameScene::unload() {}

void GameScene::resume(const std::string&) {}

void GameScene::skipLevel() {
    sendBack("skiplevel");
}

void GameScene::fadeScreenTo(const std::string& type) {
    sendBack(type);
}

void GameScene::sendBack(const std::string& type) {
    dispatchEventWith(BACK_FROM_GAME, false, type);
}

}  // namespace velmora
