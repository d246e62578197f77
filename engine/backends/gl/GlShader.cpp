/*
 * Compiles and links a GL program from two sources, then sets its uniforms by name. Build replaces
 * the held program only once the new one has linked, and clears the location cache filled by
 * Location. The Set overloads write to whichever program is in use, so Use must come before them.
 */
#include "engine/backends/gl/GlShader.h"

#include "engine/backends/gl/GlApi.h"

#include <vector>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length includes the terminator, so 0 or 1 means no message; at least one zero
    // byte is kept so that the string below always ends.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return std::string(log.data());
}

// Returns 0 on failure, with the stage and GL's log in `error`; otherwise the caller owns the
// shader.
GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error)
            *error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                     std::string* error) {
    name_ = name;
    std::string why;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, &why);
    // Skipped when the vertex shader failed, so `why` keeps that first message.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, &why) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (error) *error = "The shader \"" + name + "\" does not compile: " + why;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only flagged here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = "The shader \"" + name + "\" does not link: " + InfoLog(p, true);
        glDeleteProgram(p);
        return false;
    }
    // Reached only on success, so after a failed rebuild the previous program still draws.
    if (program_) glDeleteProgram(program_);
    program_ = p;
    // Locations belong to one linked program and may differ in the next.
    locations_.clear();
    return true;
}

void GlShader::Use() const {
    glUseProgram(program_);
}

int GlShader::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name);
    // A -1 is stored too, so a uniform the program lacks is looked up once and then quietly
    // skipped by Set.
    locations_.emplace(name, loc);
    return loc;
}

void GlShader::Set(const char* name, float v) {
    if (int l = Location(name); l >= 0) glUniform1f(l, v);
}
void GlShader::Set(const char* name, int v) {
    if (int l = Location(name); l >= 0) glUniform1i(l, v);
}
void GlShader::Set(const char* name, Vec2 v) {
    if (int l = Location(name); l >= 0) glUniform2f(l, v.x, v.y);
}
void GlShader::Set(const char* name, Vec3 v) {
    if (int l = Location(name); l >= 0) glUniform3f(l, v.x, v.y, v.z);
}
void GlShader::Set(const char* name, Color c) {
    if (int l = Location(name); l >= 0) glUniform4f(l, c.r, c.g, c.b, c.a);
}
void GlShader::Set(const char* name, float x, float y, float z, float w) {
    if (int l = Location(name); l >= 0) glUniform4f(l, x, y, z, w);
}
void GlShader::Set(const char* name, const Mat4& m) {
    // GL_FALSE means no transposing: Data() is read column by column.
    if (int l = Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, m.Data());
}

// `count` is in vec4s, so 3 reads 12 floats from the pointer.
void GlShader::Set(const char* name, const float* vec4s, int count) {
    if (int l = Location(name); l >= 0 && count > 0) glUniform4fv(l, count, vec4s);
}

// Names its program explicitly, so Use is not needed first; a later successful Build starts with
// default bindings, and this must be called again.
void GlShader::BindBlock(const char* name, unsigned int binding) {
    GLuint index = glGetUniformBlockIndex(program_, name);
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program_, index, binding);
}

}  // namespace engine
