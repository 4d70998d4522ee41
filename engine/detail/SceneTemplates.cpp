/*
 * Collects named templates from a scene and its template files, then resolves the chain of
 * templates an object description uses into an ordered list of layers. The library stores pointers
 * to descriptions and file names, not copies, so the JSON and the name passed to add must outlive
 * it, while addFile keeps its own in the deques. Scopes link outward through the templates being
 * instantiated, and layers walks that chain to detect a cycle.
 */
#include "engine/detail/SceneTemplates.h"

#include <algorithm>

#include "engine/detail/SceneError.h"
#include "engine/detail/SceneJson.h"
#include "engine/detail/SceneLimits.h"
#include "engine/detail/ScenePaths.h"

namespace engine::detail {
namespace {

bool inScope(const TemplateScope* scope, std::string_view name) {
    for (; scope; scope = scope->outer)
        if (scope->name == name) return true;
    return false;
}

// "A -> B -> A": the scope from the first use of `name` on, and `name` again.
std::string cycle(const TemplateScope* scope, std::string_view name) {
    std::vector<std::string_view> names;
    for (; scope; scope = scope->outer) {
        names.push_back(scope->name);
        if (scope->name == name) break;
    }
    std::string text;
    for (auto it = names.rbegin(); it != names.rend(); ++it) text += quote(*it) + " -> ";
    return text + quote(name);
}

}  // namespace

void TemplateLibrary::add(const Json& templates, const std::string& file, std::string_view key) {
    if (!templates.is_object()) fail(file, key, "expected an object of name -> template, found " + excerpt(templates));
    for (const auto& [name, description] : templates.items()) {
        const std::string where = "template " + quote(name);
        if (!isObjectName(name)) fail(file, where, "not usable as an object name");
        if (!description.is_object()) fail(file, where, "expected an object, found " + excerpt(description));
        // try_emplace leaves an existing entry alone, so the message can name the file of the
        // first definition.
        const auto [it, added] = templates_.try_emplace(name, Template{&description, &file});
        if (!added) fail(file, where, "already defined in " + *it->second.file);
    }
}

void TemplateLibrary::addFiles(const Json& list, const std::string& file,
                               const std::filesystem::path& scenesDirectory) {
    if (!list.is_array()) fail(file, "templateFiles", "expected a list of paths, found " + excerpt(list));
    for (const Json& entry : list) {
        if (!entry.is_string()) fail(file, "templateFiles", "expected a path, found " + excerpt(entry));
        try {
            addFile(resolveSceneFile(scenesDirectory, entry.get_ref<const std::string&>()));
        } catch (const FieldError& e) {
            fail(file, "templateFiles", e.what());
        }
    }
}

void TemplateLibrary::addFile(const std::filesystem::path& path) {
    // A deque does not move its elements when it grows at the end, which the pointers held in
    // templates_ and in returned layers rely on.
    const std::string& file = files_.emplace_back(path.string());
    add(documents_.emplace_back(parseSceneJson(readSceneFile(path), file)), file, "");
}

std::vector<DescriptionLayer> TemplateLibrary::layers(const Json& description, const DescriptionSite& site,
                                                      std::deque<TemplateScope>& scopes) const {
    std::vector<DescriptionLayer> found{{&description, site.file, site.scope}};
    // Each template layer builds its children inside its own scope, so a child that uses an
    // enclosing template is a cycle while a sibling's use of it is not.
    for (;;) {
        // Bound anew each round, because push_back may move the layers.
        const DescriptionLayer& last = found.back();
        const auto key = last.description->find("template");
        if (key == last.description->end()) break;
        if (!key->is_string())
            fail(*last.file, site.where, "template: expected a template name, found " + excerpt(*key));
        const std::string& name = key->get_ref<const std::string&>();
        const auto it = templates_.find(name);
        if (it == templates_.end()) fail(*last.file, site.where, "unknown template " + quote(name));
        // If A uses B and B uses A, the scope by then is B inside A, and the message reads "A" ->
        // "B" -> "A".
        if (inScope(last.childScope, name))
            fail(*last.file, site.where, "template " + quote(name) + " uses itself: " + cycle(last.childScope, name));
        // An object at level 63 may use one template (63 + 1 = 64) but not a chain of two (63 + 2
        // = 65).
        if (site.level + static_cast<int>(found.size()) > kMaxNesting) fail(*last.file, site.where, nestingTooDeep());
        // The scope's name is a view of the map key and the layer keeps the scope's address; both
        // hold because map and deque elements stay in place.
        const TemplateScope& inner = scopes.emplace_back(TemplateScope{last.childScope, it->first});
        found.push_back({it->second.description, it->second.file, &inner});
    }
    std::reverse(found.begin(), found.end());
    return found;
}

}  // namespace engine::detail
