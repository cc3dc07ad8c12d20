#pragma once

// The core's types by name only, for headers that refer to them without using them; what uses one includes
// its own header.
#include <cstdint>

namespace engine {

class Application;
class CancellationToken;
class CancellationTokenSource;
class Component;
template <class... Args>
class Event;
class GameObject;
class Log;
class LogCapture;
class LogSink;
enum class LogLevel;
class Object;
class ObjectInterface;
class Random;
template <class T>
class Ref;
class Routine;
class RoutineHandle;
class RoutineRunner;
class RoutineWait;
class Scene;
class TaskScheduler;
struct Time;
class Transform;
class World;
class WorldSubsystem;

namespace detail {
class BlockPool;
class CancellationState;
class NameTable;
class ObjectList;
class RoutineState;
template <class T, std::uint32_t N>
class SmallVector;
}  // namespace detail

}  // namespace engine
