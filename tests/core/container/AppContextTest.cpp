/*
 * Exercises `AppContext`, a registry of factories keyed by bare type name. `registerLazy` keeps
 * the product of its factory's first resolution, `registerFactory` builds a new one on each
 * resolution, and registering a key again replaces its entry. The fixture resets `Greeter`'s
 * construction counter before each test, so counts start from zero. Other tests cover the order in
 * which kept services are destroyed, the process-wide current context, and the aborts when a type
 * is unregistered or mismatched.
 */
#include <gtest/gtest.h>

#include "core/container/AppContext.h"

namespace {

struct GreeterProtocol
{
    virtual ~GreeterProtocol() = default;
    virtual int id() const = 0;
};

struct Greeter final : GreeterProtocol
{
    explicit Greeter(int id) : m_id(id) { ++built; }
    int id() const override { return m_id; }
    int m_id;
    // The counter is shared by every `Greeter` and incremented in the constructor; `SetUp` zeroes
    // it.
    static inline int built = 0;
};

struct Uses
{
    explicit Uses(std::shared_ptr<GreeterProtocol> greeter) : greeter(std::move(greeter)) {}
    std::shared_ptr<GreeterProtocol> greeter;
};

namespace other {
// This type has the same bare name as the other `Uses`, so both map to the key "Uses". That
// collision is what the key and cast tests rely on.
struct Uses
{
};
} // namespace other

class AppContextTest : public testing::Test
{
protected:
    void SetUp() override { Greeter::built = 0; }
    AppContext context;
};

} // namespace

TEST_F(AppContextTest, KeysAreBareTypeNames)
{
    EXPECT_EQ(AppContext::keyOf<GreeterProtocol>(), "GreeterProtocol");
    EXPECT_EQ(AppContext::keyOf<other::Uses>(), "Uses");
    // Keys drop namespaces but keep template arguments.
    EXPECT_EQ(AppContext::keyOf<std::vector<int>>(), "vector<int>");
}

TEST_F(AppContextTest, LazyEntryBuildsOnceAtFirstResolution)
{
    context.registerLazy<GreeterProtocol>([] { return std::make_shared<Greeter>(1); });
    EXPECT_EQ(Greeter::built, 0);
    const auto first = context.resolve<GreeterProtocol>();
    const auto second = context.resolve<GreeterProtocol>();
    // Pointer equality shows that both resolutions returned the one kept instance.
    EXPECT_EQ(first, second);
    EXPECT_EQ(Greeter::built, 1);
}

TEST_F(AppContextTest, PlainEntryBuildsOnEveryResolution)
{
    context.registerFactory<GreeterProtocol>([] { return std::make_shared<Greeter>(2); });
    // Each resolution builds a separate `Greeter`, so the pointers differ and `built` reaches 2.
    EXPECT_NE(context.resolve<GreeterProtocol>(), context.resolve<GreeterProtocol>());
    EXPECT_EQ(Greeter::built, 2);
}

TEST_F(AppContextTest, ReRegistrationReplacesTheEntryWithAnEmptySlot)
{
    context.registerLazy<GreeterProtocol>([] { return std::make_shared<Greeter>(1); });
    const auto old = context.resolve<GreeterProtocol>();
    context.registerLazy<GreeterProtocol>([] { return std::make_shared<Greeter>(7); });
    const auto replaced = context.resolve<GreeterProtocol>();
    EXPECT_NE(old, replaced);
    EXPECT_EQ(replaced->id(), 7);
    // Replacing the entry does not touch instances already handed out; their `shared_ptr` keeps
    // them alive.
    EXPECT_EQ(old->id(), 1); // earlier holders keep theirs
}

TEST_F(AppContextTest, LazyFactoryBuildsItsDependenciesFirstAndReusesThem)
{
    context.registerLazy<GreeterProtocol>([] { return std::make_shared<Greeter>(3); });
    // The factory resolves its dependency from the same context. Because the `Greeter` was
    // resolved first, `Uses` receives that instance and `built` stays 1.
    context.registerLazy<Uses>([this] { return std::make_shared<Uses>(context.resolve<GreeterProtocol>()); });
    const auto existing = context.resolve<GreeterProtocol>();
    EXPECT_EQ(context.resolve<Uses>()->greeter, existing);
    EXPECT_EQ(Greeter::built, 1);
}

TEST_F(AppContextTest, ServicesAreReleasedInReverseOrderOfConstruction)
{
    // A local class cannot capture, but its destructor can reach a static local, so the release
    // order is recorded here.
    static std::vector<std::string> released;
    released.clear();
    struct Tracked
    {
        std::string name;
        ~Tracked() { released.push_back(name); }
    };
    struct First : Tracked {};
    struct Second : Tracked {};
    {
        AppContext scoped;
        // These factories return raw `new` pointers; the expected release list requires the
        // context to destroy them when it goes out of scope.
        scoped.registerLazy<First>([] { return new First{{"first"}}; });
        scoped.registerLazy<Second>([] { return new Second{{"second"}}; });
        scoped.resolve<First>();
        scoped.resolve<Second>();
    }
    EXPECT_EQ(released, (std::vector<std::string>{"second", "first"}));
}

TEST_F(AppContextTest, CurrentIsAbsentUntilAssigned)
{
    // This assumes no earlier test left a current context set; resetting it to null at the end
    // keeps the next test starting from the same state.
    EXPECT_EQ(AppContext::current(), nullptr);
    AppContext::setCurrent(&context);
    EXPECT_EQ(AppContext::current(), &context);
    AppContext::setCurrent(nullptr);
}

using AppContextDeathTest = AppContextTest;

TEST_F(AppContextDeathTest, UnregisteredTypeStopsTheProcess)
{
    // The "threadsafe" style re-executes the test binary for the dying child instead of forking
    // the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(context.resolve<GreeterProtocol>(), "No registered factory for GreeterProtocol");
}

TEST_F(AppContextDeathTest, MismatchedTypeUnderTheSameBareNameStopsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    context.registerLazy<other::Uses>([] { return std::make_shared<other::Uses>(); });
    // The entry under "Uses" holds an `other::Uses`, so resolving the local `Uses` finds the key
    // but fails the cast.
    EXPECT_DEATH(context.resolve<Uses>(), "Failed to cast Uses to expected type");
}
