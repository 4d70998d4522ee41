/*
 * Turns a scene's planogram value into shelf objects when the scene loads. The value is read into
 * a PlanogramLayout, whose defaults stand for keys the scene leaves out; faults gather in one
 * error list, and any entry there stops the work before the planogram is opened. Otherwise the
 * rows are read and handed with the layout to planogramObjects(), whose result goes back with the
 * planogram's path added.
 */
#include "store/PlanogramSource.h"

#include <cmath>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "codec/ContainedPath.h"
#include "store/Planogram.h"
#include "store/PlanogramLayout.h"
#include "store/ShopLocale.h"

namespace store {
namespace {

using engine::Json;

bool number(const Json& value, float& into) {
    if (!value.is_number()) return false;
    into = value.get<float>();
    return true;
}

// The value is stored before its sign is tested, so a refused number stays in the layout; the
// fault it raises keeps that layout from being used.
bool positiveNumber(const Json& value, float& into) { return number(value, into) && into > 0.0f; }

bool point(const Json& value, engine::Vec3& into) {
    if (!value.is_array() || value.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!number(value[static_cast<size_t>(i)], into[i])) return false;
    return true;
}

// Accepts only a non-empty list that starts at zero or above and strictly rises: [0.15, 0.65,
// 0.65] fails at its third item. The layout code relies on this, taking front() and back()
// unchecked and treating the next entry as the board above. The old heights stay unless the whole
// list passes.
bool heights(const Json& value, std::vector<float>& into) {
    if (!value.is_array() || value.empty()) return false;
    std::vector<float> read;
    for (const Json& item : value) {
        float height = 0.0f;
        if (!number(item, height) || height < 0.0f || (!read.empty() && height <= read.back())) return false;
        read.push_back(height);
    }
    into = std::move(read);
    return true;
}

// The file is kept as the scene names it until readLayout() places it in the scenes folder.
bool setting(PlanogramLayout& layout, const std::string& key, const Json& value) {
    if (key == "file") {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) return false;
        layout.file = value.get<std::string>();
        return true;
    }
    if (key == "origin") return point(value, layout.origin);
    if (key == "aisleWidth") return positiveNumber(value, layout.aisleWidth);
    if (key == "gondolaDepth") return positiveNumber(value, layout.gondolaDepth);
    if (key == "bay") return positiveNumber(value, layout.bay);
    if (key == "shelves") return heights(value, layout.shelves);
    if (key == "height") return positiveNumber(value, layout.height);
    // Zero and negative headings are valid turns, so only finiteness is required.
    if (key == "aisleHeading") return number(value, layout.aisleHeading) && std::isfinite(layout.aisleHeading);
    if (key == "signs") {
        if (!value.is_object()) return false;
        for (const auto& [section, text] : value.items()) {
            if (!text.is_string()) return false;
            layout.signs[section] = text.get<std::string>();
        }
        return true;
    }
    if (key == "chilled") {
        if (!value.is_array()) return false;
        for (const Json& section : value) {
            if (!section.is_string()) return false;
            layout.chilled.insert(section.get<std::string>());
        }
        return true;
    }
    if (key == "locale") {
        // Refused here because product() would otherwise fall back to the default std::locale
        // without reporting it.
        if (!value.is_string() || !shopLocale(value.get_ref<const std::string&>())) return false;
        layout.locale = value.get<std::string>();
        return true;
    }
    if (key == "backTag") {
        if (!value.is_string()) return false;
        layout.backTag = value.get<std::string>();
        return true;
    }
    // An unknown key ends here and is reported just like a known key with a bad value.
    return false;
}

// The folder a scene's names may reach: the scenes folder, or the scene's own for a scene kept elsewhere.
std::filesystem::path namesRoot(const engine::SceneSourceSite& site) {
    return codec::isWithin(site.scenesDirectory, site.sceneFolder) ? site.scenesDirectory : site.sceneFolder;
}

PlanogramLayout readLayout(const Json& value, const engine::SceneSourceSite& site, std::vector<std::string>& errors) {
    PlanogramLayout layout;
    const auto fault = [&](const std::string& what) {
        errors.push_back(fmt::format("{}: {}: {}", site.file, kPlanogramKey, what));
    };
    if (value.is_string()) {
        setting(layout, "file", value);
    } else if (value.is_object()) {
        // Every key is tried even after a fault, so one load reports all the bad settings
        // together.
        for (const auto& [key, item] : value.items())
            if (!setting(layout, key, item)) fault(fmt::format("{}: not usable: {}", key, engine::excerpt(item)));
    } else {
        fault("expected a file name or an object, found " + engine::excerpt(value));
    }
    // Also catches an empty string given as the whole value, since the result of setting() is not
    // looked at in that case.
    if (errors.empty() && layout.file.empty()) fault("no planogram file is named");
    if (errors.empty()) {
        const codec::Result<std::filesystem::path> file =
            codec::containedFile(namesRoot(site), site.sceneFolder, layout.file.string());
        if (file)
            layout.file = file.value();
        else
            fault("file: " + file.error().message());
    }
    // Checked after all keys are read, as either setting may come first. The last shelf is the
    // highest; with the default shelves a height of 1.15 is refused, because equality counts too.
    if (errors.empty() && layout.shelves.back() >= layout.height) fault("the shelves stand above the gondola's height");
    return layout;
}

}  // namespace

engine::SceneSource planogramSource(std::filesystem::path swapped) {
    return [swapped = std::move(swapped)](const Json& value, const engine::SceneSourceSite& site) {
        engine::SceneSourceResult result;
        // The scene's own value must pass in full even when a swapped planogram replaces its file,
        // since the layout still comes from it.
        PlanogramLayout layout = readLayout(value, site, result.errors);
        if (!result.errors.empty()) return result;
        // A scene's planogram and its images stay in the scenes folder; a swapped one's images in its own.
        const std::filesystem::path root = swapped.empty() ? namesRoot(site) : swapped.parent_path();
        if (!swapped.empty()) layout.file = swapped;
        engine::SceneSourceResult made = planogramObjects(readPlanogram(layout.file, root), layout);
        // Added even when planogramObjects() returns errors, whereas a layout fault returns
        // earlier with no file listed.
        made.files.push_back(layout.file);
        return made;
    };
}

}  // namespace store
