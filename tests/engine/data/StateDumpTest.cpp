#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/StateDump.h"
#include "engine/data/TypeBuilder.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A type with a running state beside its one field, and a class-wide count.
class Gauge : public Component {
public:
    int limit = 3;
    int reading = 0;
    inline static int made = 0;
};

// A type that shows nothing beyond its fields.
class Plain : public Component {
public:
    int value = 1;
};

nlohmann::json GaugeState(const Gauge& gauge) {
    return {{"reading", gauge.reading}, {"over", gauge.reading > gauge.limit}};
}

void RegisterDumpTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Gauge>("DumpGauge").Field("limit", &Gauge::limit).State(&GaugeState);
    registry.Register<Plain>("DumpPlain").Field("value", &Plain::value);
    // Registered out of order: the dump sorts them.
    registry.AddGlobal("Gauge.made", [] { return nlohmann::json(Gauge::made); });
    registry.AddGlobal("Gauge.alpha", [] { return nlohmann::json("first"); });
}

const nlohmann::json& ComponentOf(const nlohmann::json& state, const std::string& path) {
    for (const auto& o : state["objects"]) {
        if (o["path"] == path) {
            return o["components"][0];
        }
    }
    ADD_FAILURE() << "no object " << path;
    static const nlohmann::json none;
    return none;
}

TEST(StateDumpTest, RunningStateSitsBesideTheFieldsAndGlobalsFollowTheObjects) {
    test::RegisterOnce(RegisterDumpTypes);
    // A class-wide value named twice is a registration fault, as a type named twice is.
    EXPECT_THROW(TypeRegistry::Instance().AddGlobal("Gauge.made", [] { return nlohmann::json(0); }),
                 std::logic_error);
    Runtime runtime;
    Gauge* gauge = GameObject::Create("Meter")->AddComponent<Gauge>();
    GameObject::Create("Box")->AddComponent<Plain>();
    gauge->reading = 5;
    Gauge::made = 2;

    nlohmann::json state = StateDump::Capture(runtime);
    const nlohmann::json& meter = ComponentOf(state, "Meter");
    EXPECT_EQ(meter["fields"], (nlohmann::json{{"limit", 3}}));
    EXPECT_EQ(meter["state"], (nlohmann::json{{"reading", 5}, {"over", true}}));
    EXPECT_FALSE(ComponentOf(state, "Box").contains("state"));

    const nlohmann::json& globals = state["globals"];
    EXPECT_EQ(globals["Gauge.made"], 2);
    EXPECT_EQ(globals["Gauge.alpha"], "first");
    // Sorted by name, whatever the order of registration.
    auto alpha = globals.find("Gauge.alpha");
    auto made = globals.find("Gauge.made");
    ASSERT_NE(alpha, globals.end());
    ASSERT_NE(made, globals.end());
    EXPECT_LT(std::distance(globals.begin(), alpha), std::distance(globals.begin(), made));

    // Both the running state and a class-wide value reach the digest.
    uint64_t digest = StateDump::Digest(state);
    EXPECT_EQ(StateDump::Digest(StateDump::Capture(runtime)), digest);
    gauge->reading = 6;
    uint64_t afterReading = StateDump::Digest(StateDump::Capture(runtime));
    EXPECT_NE(afterReading, digest);
    Gauge::made = 3;
    EXPECT_NE(StateDump::Digest(StateDump::Capture(runtime)), afterReading);
}

}  // namespace
}  // namespace engine
