#pragma once
// A template (prefab): a builder that fills a fresh root object, registered under a resource path with the
// pose the copies get unless told otherwise. A loaded template is the template itself, never a copy, so it can be
// kept in lists and compared.
#include <functional>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class GameObject;

struct Template {
    std::string path;
    std::string name;  // the name of each copy's root object
    std::function<void(GameObject& root)> build;
    Vec3 position;
    Quat rotation;
};

using TemplateRef = const Template*;

}  // namespace engine
