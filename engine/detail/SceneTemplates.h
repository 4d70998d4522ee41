#pragma once
// Templates: named object descriptions that objects of a scene instantiate with "template": NAME.
//
// A scene file defines templates under "templates" (name -> description) and lists template files
// under "templateFiles"; a template file is one JSON object of name -> description. Every name is
// defined once across the scene and its template files.
//
// An object is described in layers: the templates it uses, innermost first, then its own
// description; each layer overrides the ones before it. A template may use another one; a template
// that ends up inside itself, through "template" or through its children, is an error.

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FieldTraits.h"

namespace engine::detail {

// The templates being instantiated around an object, innermost first.
struct TemplateScope {
    const TemplateScope* outer = nullptr;
    std::string_view name;
};

// Where an object description sits in the scene being built.
struct DescriptionSite {
    const std::string* file;     // the file its text is in
    std::string where;           // its place in messages: "objects[2]", "Cart/children[0]"
    const TemplateScope* scope;  // the templates being instantiated around it
    int level;                   // its nesting level, 1 for a root object
};

struct DescriptionLayer {
    const Json* description;          // a JSON object
    const std::string* file;          // the file its text is in, for messages
    const TemplateScope* childScope;  // the scope its children are built in; names the template, if one
};

class TemplateLibrary {
public:
    // Adds a JSON object of name -> template found in `file` under `key` ("templates", or "" for a
    // whole file); throws SceneError on a bad or twice-defined template.
    void add(const Json& templates, const std::string& file, std::string_view key);
    // Reads and adds the template files a scene lists, relative to the scenes folder.
    void addFiles(const Json& list, const std::string& file, const std::filesystem::path& scenesDirectory);
    // The layers of an object description, its templates first; new scopes go into `scopes`. Throws
    // SceneError on an unknown template, a cycle, or nesting past kMaxNesting.
    std::vector<DescriptionLayer> layers(const Json& description, const DescriptionSite& site,
                                         std::deque<TemplateScope>& scopes) const;

private:
    struct Template {
        const Json* description;
        const std::string* file;
    };

    void addFile(const std::filesystem::path& path);

    std::map<std::string, Template, std::less<>> templates_;
    std::deque<Json> documents_;     // the contents of template files
    std::deque<std::string> files_;  // their names in messages
};

}  // namespace engine::detail
