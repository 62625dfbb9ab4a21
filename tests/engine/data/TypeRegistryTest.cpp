/*
 * Checks the rules of the process-wide type registry: a taken name is refused with an exception,
 * and members a base class declares can be registered under the derived type. Both tests share
 * TypeRegistry::Instance(), so each runs its registration function through RegisterOnce before it
 * looks the type up. From there they work through the TypeInfo, creating a component and reaching
 * its fields and operations by name.
 */
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "tests/support/RegisterOnce.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace engine {
namespace {

class Original : public Component {
public:
    int speed = 0;
};

// Its speed is a float where Original's is an int, so the two classes cannot be mistaken for each
// other under the shared name.
class Impostor : public Component {
public:
    float speed = 0.0f;
};

// A field and an operation that a derived type inherits, registered under the derived type.
class Sleeper : public Component {
public:
    bool asleep = false;
    void Wake() { asleep = false; }
};
class Snorer : public Sleeper {
public:
    int snores = 0;
};

// &Snorer::asleep and &Snorer::Wake have the types of pointers to members of Sleeper, so the
// builder has to accept a base-class member pointer while registering Snorer.
void RegisterSnorer() {
    TypeRegistry::Instance()
        .Register<Snorer>("RegistryTestSnorer")
        .Field("asleep", &Snorer::asleep)
        .Field("snores", &Snorer::snores)
        .Operation("Wake", &Snorer::Wake);
}

void RegisterOriginal() {
    TypeRegistry::Instance()
        .Register<Original>("RegistryTestOriginal")
        .Field("speed", &Original::speed);
}

// A folder's registration run twice, or two types fighting over one name, must stop the program
// with the name in the message rather than leave whichever came first.
TEST(TypeRegistryTest, ANameRegisteredTwiceThrowsNamingItAndKeepsTheFirst) {
    test::RegisterOnce(RegisterOriginal);
    const struct {
        const char* what;
        std::function<void()> registerAgain;
    } cases[] = {
        {"the same registration again", RegisterOriginal},
        {"another type under the name",
         [] {
             TypeRegistry::Instance()
                 .Register<Impostor>("RegistryTestOriginal")
                 .Field("speed", &Impostor::speed);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A normal return reaches ADD_FAILURE; an exception that is not a std::logic_error escapes
        // the catch and fails the test too.
        try {
            c.registerAgain();
            ADD_FAILURE() << "registered twice without a word";
        } catch (const std::logic_error& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("'RegistryTestOriginal'"));
        }
    }

    const TypeInfo* info = TypeRegistry::Instance().Find("RegistryTestOriginal");
    ASSERT_NE(info, nullptr);
    // Still one field: a refused attempt must not add a second speed to the first entry.
    EXPECT_EQ(info->fields().size(), 1u);
    EXPECT_EQ(TypeRegistry::Instance().Find(std::type_index(typeid(Original))), info);
    // The refusal must also leave no entry behind in the lookup by C++ type.
    EXPECT_EQ(TypeRegistry::Instance().Find(std::type_index(typeid(Impostor))), nullptr);
    EXPECT_NE(dynamic_cast<Original*>(info->Create().get()), nullptr);
}

TEST(TypeRegistryTest, MembersABaseClassDeclaresAreRegisteredUnderTheDerivedType) {
    test::RegisterOnce(RegisterSnorer);
    const TypeInfo* info = TypeRegistry::Instance().Find("RegistryTestSnorer");
    ASSERT_NE(info, nullptr);
    auto made = info->Create();
    // The cast to a reference throws std::bad_cast if Create built some other type.
    auto& snorer = dynamic_cast<Snorer&>(*made);
    snorer.asleep = true;
    snorer.snores = 3;
    EXPECT_EQ(info->FindField("asleep")->save(snorer), nlohmann::json(true));
    EXPECT_EQ(info->FindField("snores")->save(snorer), nlohmann::json(3));
    info->FindOperation("Wake")->call(snorer, OperationArgument{});
    EXPECT_FALSE(snorer.asleep);
}

}  // namespace
}  // namespace engine
