/*
 * Exercises the container without any scenes or game objects: builders collect registrations,
 * Build turns them into a resolver, and instances are made when first requested or, for entry
 * points, during Build. Small helper classes pull their dependencies from the Resolver passed to
 * their constructor. Several of them write to a shared Journal, so a test can compare the order of
 * making, initialising and disposing with an expected list. Failures are checked through
 * ResolveException, by type name or message.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ResolveException.h"
#include "engine/di/Resolver.h"

namespace engine {
namespace {

// What the entry points and instances did, in order.
struct Journal {
  std::vector<std::string> lines;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual int Now() const = 0;
};

class Clock : public IClock {
 public:
  int Now() const override { return 42; }
};

class Counter {
 public:
  int value = 0;
};

class IStep {
 public:
  virtual ~IStep() = default;
  virtual std::string Name() const = 0;
};

template <int N>
class Step : public IStep {
 public:
  std::string Name() const override { return "step" + std::to_string(N); }
};

class Service : public IInitializable, public IDisposable {
 public:
  // The body runs after both dependencies are resolved, so a missing IClock throws before "made"
  // is logged.
  explicit Service(Resolver& resolver) : journal(resolver.Resolve<Journal>()), clock(resolver.Resolve<IClock>()) {
    journal.lines.push_back("made");
  }
  void Initialize() override { journal.lines.push_back("initialize " + std::to_string(clock.Now())); }
  void Dispose() override { journal.lines.push_back("dispose service"); }

  Journal& journal;
  IClock& clock;
};

class Closer : public IDisposable {
 public:
  explicit Closer(Resolver& resolver) : journal(resolver.Resolve<Journal>()) {}
  void Dispose() override { journal.lines.push_back("dispose closer"); }
  Journal& journal;
};

class NeedsMissing {
 public:
  class IMissing {
   public:
    virtual ~IMissing() = default;
  };
  // Registering this class succeeds, because the missing type is asked for only here, when an
  // instance is being made.
  explicit NeedsMissing(Resolver& resolver) { resolver.Resolve<IMissing>(); }
};

class Chicken;
class Egg {
 public:
  explicit Egg(Resolver& resolver);
};
class Chicken {
 public:
  explicit Chicken(Resolver& resolver) { resolver.Resolve<Egg>(); }
};
// Defined below Chicken so that Chicken is a complete type at this point.
Egg::Egg(Resolver& resolver) { resolver.Resolve<Chicken>(); }

TEST(Container, AChildResolvesFromItsParentAndItsOwnRegistrationsWin) {
  ContainerBuilder parentBuilder;
  parentBuilder.Register<Clock>().As<IClock>();
  parentBuilder.Register<Counter>();
  auto parent = parentBuilder.Build();

  ContainerBuilder childBuilder;
  childBuilder.RegisterInstance(std::make_shared<Journal>());
  auto child = childBuilder.Build(parent);

  EXPECT_EQ(child->Resolve<IClock>().Now(), 42);
  // The first request comes through the child, yet the parent ends up holding the same counter, so
  // the child keeps no copy of its own.
  EXPECT_EQ(&child->Resolve<Counter>(), &parent->Resolve<Counter>()) << "made once, in the scope that registered it";
  EXPECT_EQ(parent->TryResolve<Journal>(), nullptr) << "a parent sees nothing of its children";

  ContainerBuilder shadowBuilder;
  shadowBuilder.Register<Counter>();
  auto shadow = shadowBuilder.Build(parent);
  EXPECT_NE(&shadow->Resolve<Counter>(), &parent->Resolve<Counter>());
  EXPECT_EQ(shadow->parent(), parent);
}

TEST(Container, OneInstancePerContainerMadeOnFirstRequest) {
  int made = 0;
  ContainerBuilder builder;
  // The factory counts its calls, which separates "made at Build" from "made on first request".
  builder.Register<Counter>([&made](Resolver&) {
    ++made;
    return std::make_shared<Counter>();
  });
  auto first = builder.Build();
  EXPECT_EQ(made, 0);
  Counter& counter = first->Resolve<Counter>();
  EXPECT_EQ(&first->Resolve<Counter>(), &counter);
  EXPECT_EQ(made, 1);

  ContainerBuilder again;
  again.Register<Counter>();
  auto second = again.Build();
  EXPECT_NE(&second->Resolve<Counter>(), &counter);
}

TEST(Container, ARegistrationAnswersOnlyToTheTypesItNames) {
  ContainerBuilder builder;
  builder.Register<Clock>().As<IClock>();
  auto onlyInterface = builder.Build();
  EXPECT_NE(onlyInterface->TryResolve<IClock>(), nullptr);
  EXPECT_EQ(onlyInterface->TryResolve<Clock>(), nullptr);

  ContainerBuilder both;
  both.Register<Clock>().As<IClock>().AsSelf();
  auto resolver = both.Build();
  // The two lookups return different pointer types, hence the cast. Equal addresses show that both
  // names lead to one Clock.
  EXPECT_EQ(static_cast<IClock*>(&resolver->Resolve<Clock>()), &resolver->Resolve<IClock>());
}

TEST(Container, AnOptionalServiceStaysEmptyAMissingOneNamesItsType) {
  ContainerBuilder builder;
  builder.Register<NeedsMissing>();
  auto resolver = builder.Build();
  EXPECT_EQ(resolver->TryResolve<Clock>(), nullptr);
  EXPECT_FALSE(resolver->IsRegistered<Clock>());
  try {
    resolver->Resolve<Clock>();
    FAIL();
  } catch (const ResolveException& e) {
    EXPECT_EQ(e.typeName(), "engine::(anonymous namespace)::Clock");
    EXPECT_STREQ(
        e.what(),
        "Cannot resolve engine::(anonymous namespace)::Clock: it is not registered in this scope or its parents");
  }
  // A dependency missing deeper down still fails, and names that dependency.
  try {
    // TryResolve gives null when the requested type itself is unregistered. NeedsMissing is
    // registered, so the failure inside its constructor comes out as an exception instead.
    resolver->TryResolve<NeedsMissing>();
    FAIL();
  } catch (const ResolveException& e) {
    EXPECT_EQ(e.typeName(), "engine::(anonymous namespace)::NeedsMissing::IMissing");
  }
}

TEST(Container, EntryPointsRunAtBuildAndDispose) {
  auto journal = std::make_shared<Journal>();
  ContainerBuilder builder;
  builder.RegisterInstance(journal);
  builder.Register<Clock>().As<IClock>();
  builder.RegisterEntryPoint<Service>().AsSelf();
  builder.Register<Closer>();  // not an entry point, but made by the container and disposable
  builder.RegisterBuildCallback(
      [&](Resolver& r) { journal->lines.push_back("built, clock " + std::to_string(r.Resolve<IClock>().Now())); });
  auto resolver = builder.Build();
  // No "dispose closer" can follow unless somebody asks for the Closer: Build makes the entry
  // point, initialises it and then runs the callback, but leaves plain registrations unmade.
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"made", "initialize 42", "built, clock 42"}));
  EXPECT_EQ(&resolver->Resolve<Service>().journal, journal.get());

  // Made after the Service, the Closer is disposed before it. Without this request there would be
  // no Closer to dispose.
  resolver->Resolve<Closer>();
  resolver->Dispose();
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"made", "initialize 42", "built, clock 42", "dispose closer",
                                                      "dispose service"}));
  resolver->Dispose();
  EXPECT_EQ(journal->lines.size(), 5u) << "disposing twice does nothing";
  // A disposed container refuses requests, even for a type that it resolved earlier.
  EXPECT_THROW(resolver->Resolve<IClock>(), ResolveException);
}

TEST(Container, RegisteredAsItselfOnlyItIsNoEntryPoint) {
  auto journal = std::make_shared<Journal>();
  ContainerBuilder builder;
  builder.RegisterInstance(journal);
  builder.Register<Clock>().As<IClock>();
  // Implementing IInitializable is not enough. Registered this way, the service is made on request
  // and its Initialize is not called.
  builder.Register<Service>().AsSelf();
  auto resolver = builder.Build();
  EXPECT_TRUE(journal->lines.empty());
  resolver->Resolve<Service>();
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"made"}));
  resolver->Dispose();
  // Still disposed: the container made it.
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"made", "dispose service"}));
}

TEST(Container, SeveralImplementationsResolveAsAnOrderedCollection) {
  ContainerBuilder parentBuilder;
  parentBuilder.Register<Step<9>>().As<IStep>();
  auto parent = parentBuilder.Build();

  ContainerBuilder builder;
  builder.Register<Step<2>>().As<IStep>();
  builder.Register<Step<0>>().As<IStep>().AsSelf();
  builder.Register<Step<1>>().As<IStep>();
  auto resolver = builder.Build(parent);
  std::vector<std::string> names;
  for (IStep* step : resolver->ResolveAll<IStep>()) names.push_back(step->Name());
  // Registration order counts, not the number in the name: 2, 0, 1.
  EXPECT_EQ(names, (std::vector<std::string>{"step2", "step0", "step1"}));
  EXPECT_EQ(resolver->ResolveAll<IStep>()[1], static_cast<IStep*>(&resolver->Resolve<Step<0>>()));
  EXPECT_EQ(resolver->Resolve<IStep>().Name(), "step1") << "the last registration wins a single request";

  ContainerBuilder empty;
  auto child = empty.Build(resolver);
  // Three and not four: scopes are not merged, so the parent's Step<9> is hidden as soon as a
  // nearer scope has an IStep.
  EXPECT_EQ(child->ResolveAll<IStep>().size(), 3u) << "from the nearest scope that has any";
  EXPECT_EQ(parent->ResolveAll<IStep>().size(), 1u);
  // With no registration anywhere the collection is empty, where a single Resolve would throw.
  EXPECT_TRUE(child->ResolveAll<Clock>().empty());
}

TEST(Container, ACircularDependencyIsReported) {
  ContainerBuilder builder;
  builder.Register<Egg>();
  builder.Register<Chicken>();
  auto resolver = builder.Build();
  try {
    resolver->Resolve<Egg>();
    FAIL();
  } catch (const ResolveException& e) {
    // Egg asks for Chicken, which asks for Egg while the first Egg is still being made, so the
    // message names Egg.
    EXPECT_NE(std::string(e.what()).find("circular dependency while making engine::(anonymous namespace)::Egg"),
              std::string::npos)
        << e.what();
  }
}

TEST(Container, AFailingEntryPointFailsTheBuild) {
  ContainerBuilder builder;
  builder.RegisterInstance(std::make_shared<Journal>());
  builder.RegisterEntryPoint<Service>();  // needs an IClock nobody registered
  // Entry points are made during Build, so the missing dependency shows up here and not at a later
  // request.
  EXPECT_THROW(builder.Build(), ResolveException);
}

class Plain {
 public:
  IClock* clock = nullptr;
  // Plain has no engine base class; having this method is enough for Resolver::Inject.
  void Inject(Resolver& resolver) { clock = resolver.TryResolve<IClock>(); }
};

TEST(Container, PlainObjectsAreInjected) {
  ContainerBuilder builder;
  builder.Register<Clock>().As<IClock>();
  auto resolver = builder.Build();
  Plain plain;
  resolver->Inject(plain);
  ASSERT_NE(plain.clock, nullptr);
  EXPECT_EQ(plain.clock->Now(), 42);
}

}  // namespace
}  // namespace engine
