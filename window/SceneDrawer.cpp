/*
 * Draws the world's primitive meshes with a single OpenGL program. The constructor does the costly
 * work once: it builds the program, looks up the uniform locations and uploads a static vertex
 * buffer per primitive type, so Draw only sets uniforms and issues draw calls. Within Draw the
 * camera gives the view, one directional light gives the shading, and the renderers are gathered
 * into a list first so that the order for blending can be settled before anything is drawn. Poses
 * come through TransformHistory, so the picture can lie between two world steps.
 */
#include "window/SceneDrawer.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "window/CharacterPose.h"
#include "window/Gl.h"
#include "window/Primitives.h"
#include "window/WindowError.h"

namespace window {

namespace {

// Attribute locations 0 and 1 must match the glVertexAttribPointer calls in the constructor.
// Normals get their own matrix because uModel would tilt them under uneven scale.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormal;
out vec3 vNormal;
void main() {
  vNormal = uNormal * aNormal;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// uLightDirection is the way the light travels, hence the minus sign, and it is not normalised
// here, so it has to arrive with length 1. The normal is normalised because scaling and
// interpolation change its length. Overlay amount and overlay alpha multiply: 0.5 and 0.5 mix in a
// quarter of the overlay colour.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec4 uOverlayColor;
uniform float uOverlayAmount;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse);
  // The overlay paints over the light as well, so a flash reads the same on the lit and the shaded side.
  fragColor = vec4(mix(lit, uOverlayColor.rgb, uOverlayAmount * uOverlayColor.a), uColor.a);
}
)";

const engine::Vector3 kDefaultSunDirection = glm::normalize(engine::Vector3(0.35f, -1.0f, 0.45f));
// Added to the diffuse light: with the default light of 0.75, a face turned straight at the light
// gets 1.13 times its colour, one turned away 0.38 times.
const engine::Vector3 kAmbient(0.38f);
const engine::Color kNoCameraBackground(0.12f, 0.12f, 0.14f, 1.0f);

// The caller owns the returned shader. On failure the shader is deleted here before the throw,
// after its log has been read.
unsigned Compile(GLenum stage, const char* source) {
  const unsigned shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    std::string log(1024, '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    glDeleteShader(shader);
    // Going through c_str() ends the text at the first zero, so the unused rest of the 1024 bytes
    // stays out of the message.
    throw WindowError("the mesh shader does not compile: " + std::string(log.c_str()));
  }
  return shader;
}

// What one draw call needs. The colours are copied out of the material, while the renderer is only
// borrowed for the length of one Draw.
struct DrawItem {
  const engine::MeshRenderer* renderer;
  engine::Color color;
  engine::Color overlayColor;
  float overlayAmount;
};

}  // namespace

SceneDrawer::SceneDrawer() {
  const unsigned vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
  const unsigned fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Deleting an attached shader only marks it; OpenGL frees it once the program that holds it is
  // deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    glDeleteProgram(program_);
    throw WindowError("the mesh shader does not link");
  }
  uModel_ = glGetUniformLocation(program_, "uModel");
  uViewProjection_ = glGetUniformLocation(program_, "uViewProjection");
  uNormal_ = glGetUniformLocation(program_, "uNormal");
  uColor_ = glGetUniformLocation(program_, "uColor");
  uOverlayColor_ = glGetUniformLocation(program_, "uOverlayColor");
  uOverlayAmount_ = glGetUniformLocation(program_, "uOverlayAmount");
  uLightDirection_ = glGetUniformLocation(program_, "uLightDirection");
  uLightColor_ = glGetUniformLocation(program_, "uLightColor");
  uAmbient_ = glGetUniformLocation(program_, "uAmbient");

  // The index is the numeric value of the PrimitiveType, and Draw finds the mesh by the same cast,
  // so kMeshCount has to cover the enum's values.
  for (std::size_t i = 0; i < kMeshCount; ++i) {
    const std::vector<MeshVertex> vertices = BuildPrimitive(static_cast<engine::PrimitiveType>(i));
    Mesh& mesh = meshes_[i];
    mesh.vertices = static_cast<int>(vertices.size());
    // A type without triangles keeps vao and vbo at 0, which the destructor takes as nothing to
    // delete.
    if (vertices.empty()) continue;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so both binds above must come
    // first.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  }
  glBindVertexArray(0);
}

SceneDrawer::~SceneDrawer() {
  for (Mesh& mesh : meshes_) {
    if (mesh.vbo != 0) glDeleteBuffers(1, &mesh.vbo);
    if (mesh.vao != 0) glDeleteVertexArrays(1, &mesh.vao);
  }
  glDeleteProgram(program_);
}

void SceneDrawer::Draw(engine::World& world, const TransformHistory& history, float alpha, int width, int height) {
  // Reset before the early return below, so a frame without a camera reports 0 renderers.
  drawn_ = 0;
  glViewport(0, 0, width, height);
  engine::Camera* camera = engine::Camera::Main(world);
  const engine::Color background = camera != nullptr ? camera->backgroundColor() : kNoCameraBackground;
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera == nullptr) return;

  const DrawnPose eye = history.Interpolated(camera->transform(), alpha);
  // The view matrix undoes the camera's own placement. Only position and rotation go in, so a
  // scale on the camera's transform does not distort the picture.
  const engine::Matrix4x4 view =
      glm::inverse(glm::translate(engine::Matrix4x4(1.0f), eye.position) * glm::mat4_cast(eye.rotation));
  const engine::Matrix4x4 viewProjection = camera->projectionMatrix() * view;

  engine::Vector3 lightDirection = kDefaultSunDirection;
  engine::Vector3 lightColor(0.75f);
  for (const engine::Light* light : world.FindObjectsByType<engine::Light>()) {
    if (!light->isActiveAndEnabled() || light->type() != engine::LightType::Directional) continue;
    lightDirection = light->transform().forward();
    const engine::Color c = light->color();
    // A white light of intensity 1 gives 0.75, the same strength as the default sun.
    lightColor = engine::Vector3(c.r, c.g, c.b) * light->intensity() * 0.75f;
    break;
  }

  // Opaque first, then see-through ones over them.
  std::vector<DrawItem> items;
  for (engine::MeshRenderer* renderer : world.FindObjectsByType<engine::MeshRenderer>()) {
    if (!renderer->isActiveAndEnabled() || renderer->mesh() == engine::PrimitiveType::None) continue;
    // A renderer's own copy once code made one (a hit flash changes it), else the shared content.
    const engine::Material* material =
        renderer->hasInstancedMaterials() ? renderer->material() : renderer->sharedMaterial();
    if (material == nullptr) {
      // Without a material the mesh is plain white; overlay amount 0 makes the overlay colour
      // irrelevant.
      items.push_back({renderer, engine::Color::white(), engine::Color::white(), 0.0f});
    } else {
      items.push_back({renderer, material->color(), material->overlayColor(), material->overlayAmount()});
    }
  }
  // See-through meshes write depth too, so an opaque mesh behind one would be rejected if drawn
  // later. Both groups keep their order: alphas 1, 0.5, 1 become 1, 1, 0.5.
  std::stable_partition(items.begin(), items.end(), [](const DrawItem& item) { return item.color.a >= 1.0f; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // With culling off, the one-sided plane and quad can be seen from behind as well.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(uLightDirection_, 1, glm::value_ptr(lightDirection));
  glUniform3fv(uLightColor_, 1, glm::value_ptr(lightColor));
  glUniform3fv(uAmbient_, 1, glm::value_ptr(kAmbient));
  for (const DrawItem& item : items) {
    const engine::Transform& transform = item.renderer->transform();
    const DrawnPose pose = history.Interpolated(transform, alpha);
    engine::Matrix4x4 model = glm::translate(engine::Matrix4x4(1.0f), pose.position) * glm::mat4_cast(pose.rotation);
    // Applied to the mesh first, then rotation, then translation. The scale is the current one;
    // only position and rotation are interpolated.
    model = glm::scale(model, transform.lossyScale());
    if (const engine::Animator* animator = item.renderer->GetComponentInParent<engine::Animator>()) {
      // Multiplied from the left, so the character offset acts on the mesh after it has been
      // placed in the world.
      model = PoseOffset(animator->GetCurrentAnimatorStateInfo(0), history.Interpolated(animator->transform(), alpha)) *
              model;
    }
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
    // the direction (1, 1, 0) becomes (0.5, 1, 0). It is taken after the animator's offset so that
    // the offset turns the normals too.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(uColor_, item.color.r, item.color.g, item.color.b, item.color.a);
    glUniform4f(uOverlayColor_, item.overlayColor.r, item.overlayColor.g, item.overlayColor.b, item.overlayColor.a);
    glUniform1f(uOverlayAmount_, item.overlayAmount);
    const Mesh& mesh = meshes_[static_cast<std::size_t>(item.renderer->mesh())];
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.vertices);
    ++drawn_;
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace window
