/*
 * Wires the engine's modules into a world: it registers what content files may name, adds the
 * subsystems, and then hands them settings and services. EngineContent passes the first two steps
 * on as callbacks, for an asset database to run. ApplyProjectSettings and InstallPlatformServices
 * fetch subsystems by type, so both need a world on which InstallEngineSubsystems has already run.
 */
#include "engine/EngineModule.h"

#include "engine/anim/AnimationContentTypes.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Template.h"
#include "engine/assets/WorldSettings.h"
#include "engine/audio/AudioContentTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/behaviour/BehaviourContentTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/LifetimeScopeRegistry.h"
#include "engine/di/RootScope.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationContentTypes.h"
#include "engine/physics/PhysicsContentTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderContentTypes.h"
#include "engine/render/Screen.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/Preferences.h"
#include "engine/services/Vibration.h"
#include "engine/tasks/InvokeScheduler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiContentTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
  // Transform is registered here, not in a feature module, and marked so that content can refer to
  // one but not list it as a component to be made.
  types.RegisterComponent<Transform>("Transform").NotCreatable();
  types.RegisterAsset<Template>("Template");
  types.RegisterAsset<SceneAsset>("Scene");
  types.RegisterAsset<ProjectSettings>("ProjectSettings");
  types.RegisterComponent<LifetimeScope>("LifetimeScope");
  RegisterPhysicsContentTypes(types);
  RegisterNavigationContentTypes(types);
  RegisterRenderContentTypes(types);
  RegisterAnimationContentTypes(types);
  RegisterAudioContentTypes(types);
  RegisterUiContentTypes(types);
  RegisterBehaviourContentTypes(types);
}

void InstallEngineSubsystems(World& world) {
  // The order of these calls is the frame order, so moving a line changes which results a later
  // subsystem finds in the same frame. Navigation, for example, comes after physics.
  world.AddSubsystem<WorldSettings>();
  world.AddSubsystem<InvokeScheduler>();
  world.AddSubsystem<PhysicsWorld>();
  world.AddSubsystem<NavMesh>();
  world.AddSubsystem<AnimatorSystem>();
  world.AddSubsystem<AudioSystem>();
  world.AddSubsystem<EventSystem>();
  world.AddSubsystem<InputSystem>();
  world.AddSubsystem<Application>();
  world.AddSubsystem<CameraRegistry>();
  world.AddSubsystem<Screen>();
  world.AddSubsystem<DebugDraw>();
  world.AddSubsystem<Vibration>();
  world.AddSubsystem<LifetimeScopeRegistry>();
  world.AddSubsystem<RootScope>();
  world.AddSubsystem<SceneManager>();
}

void InstallPlatformServices(World& world, AssetDatabase& content, const DataDirectory& dataDirectory) {
  auto& scenes = world.Subsystem<SceneManager>();
  scenes.SetAssetDatabase(content);
  world.Subsystem<RootScope>().Build([&](ContainerBuilder& builder) {
    // The three shared pointers are objects made here for the scope to own; the directory among
    // them is a copy of the caller's. The instances below are passed by reference and stay owned
    // by the world or, for the content, by the caller.
    builder.RegisterInstance(std::make_shared<DataDirectory>(dataDirectory));
    builder.RegisterInstance(std::make_shared<Preferences>(dataDirectory));
    builder.RegisterInstance(std::make_shared<AnalyticsClient>(world, dataDirectory));
    builder.RegisterInstance(world.Subsystem<Application>());
    builder.RegisterInstance(world.Subsystem<InputSystem>());
    builder.RegisterInstance(world.Subsystem<Screen>());
    builder.RegisterInstance(world.Subsystem<Vibration>());
    builder.RegisterInstance(scenes);
    builder.RegisterInstance(content);
  });
}

void ApplyProjectSettings(World& world, const ProjectSettings& settings) {
  world.Subsystem<WorldSettings>().Set(settings);
  auto& physics = world.Subsystem<PhysicsWorld>();
  physics.SetGravity(settings.gravity);
  // The settings give the matrix as pairs of layer numbers with a flag, and the lambda passes them
  // on, which keeps the settings class free of the physics world.
  settings.ApplyCollisionMatrix([&](int a, int b, bool collides) { physics.SetLayerCollision(a, b, collides); });
}

// Only the two function pointers are stored here; nothing is registered or installed until the
// database calls them.
AssetDatabase::Setup EngineContent() { return {&RegisterEngineTypes, &InstallEngineSubsystems}; }

}  // namespace engine
