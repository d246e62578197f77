#pragma once
// One linked GL program with its uniform locations looked up once. Needs a current GL 3.3 context.
#include <string>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; on failure returns false with the driver's log in `error`.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
               std::string* error);
    void Use() const;
    unsigned int Id() const { return program_; }

    // Location of a uniform, −1 when the program has none of that name (setting it then does nothing).
    int Location(const char* name);
    void Set(const char* name, float v);
    void Set(const char* name, int v);
    void Set(const char* name, Vec2 v);
    void Set(const char* name, Vec3 v);
    void Set(const char* name, Color c);
    void Set(const char* name, float x, float y, float z, float w);
    void Set(const char* name, const Mat4& m);
    // `count` vec4s of an array uniform, from its first element.
    void Set(const char* name, const float* vec4s, int count);
    // Binds a named uniform block to a binding point.
    void BindBlock(const char* name, unsigned int binding);

private:
    unsigned int program_ = 0;
    std::string name_;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
