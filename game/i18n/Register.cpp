/*
 * Describes the localization components to the engine's type registry: their names, editable
 * fields, callable operations and a few class-wide values. Fields and operations are tied to
 * members of an instance, while the globals read static state and need no component.
 */
#include "game/i18n/Register.h"

#include "engine/data/TypeBuilder.h"
#include "game/i18n/ForceUppercaseScript.h"
#include "game/i18n/LanguageReferenceScript.h"
#include "game/i18n/LanguageScript.h"

#include <nlohmann/json.hpp>

namespace game {

// The registry gets the quoted names, so renaming a C++ member does not change the name it is
// registered under. A new language asset needs a field here as well as a slot in the asset list.
void RegisterI18nTypes() {
    engine::TypeRegistry::Instance()
        .Register<LanguageScript>("LanguageScript")
        .Field("ar_xml", &LanguageScript::ar_xml)
        .Field("chS_xml", &LanguageScript::chS_xml)
        .Field("chT_xml", &LanguageScript::chT_xml)
        .Field("da_xml", &LanguageScript::da_xml)
        .Field("nl_xml", &LanguageScript::nl_xml)
        .Field("de_xml", &LanguageScript::de_xml)
        .Field("iw_xml", &LanguageScript::iw_xml)
        .Field("hi_xml", &LanguageScript::hi_xml)
        .Field("Id_xml", &LanguageScript::Id_xml)
        .Field("it_xml", &LanguageScript::it_xml)
        .Field("ja_xml", &LanguageScript::ja_xml)
        .Field("ko_xml", &LanguageScript::ko_xml)
        .Field("ru_xml", &LanguageScript::ru_xml)
        .Field("sp_xml", &LanguageScript::sp_xml)
        .Field("sv_xml", &LanguageScript::sv_xml)
        .Field("tu_xml", &LanguageScript::tu_xml)
        .Field("pt_xml", &LanguageScript::pt_xml)
        .Field("size", &LanguageScript::size)
        .Operation("Define_english", &LanguageScript::Define_english)
        .Operation("Define_french", &LanguageScript::Define_french)
        .Operation("Define_Ohters", &LanguageScript::Define_Ohters);
    // Only the two settings are registered; the label is found at wake and the filled flag is
    // run-time state.
    engine::TypeRegistry::Instance()
        .Register<LanguageReferenceScript>("LanguageReferenceScript")
        .Field("reference", &LanguageReferenceScript::reference)
        .Field("lower", &LanguageReferenceScript::lower);
    engine::TypeRegistry::Instance().Register<ForceUppercaseScript>("ForceUppercaseScript");

    // Bound by reference so that the globals land in the shared registry rather than in a copy.
    auto& registry = engine::TypeRegistry::Instance();
    // The lambdas capture nothing and read the static at each call, so they report the current
    // value, not the one at registration.
    registry.AddGlobal("LanguageScript.exist",
                       [] { return nlohmann::json(LanguageScript::exist); });
    registry.AddGlobal("LanguageScript.language",
                       [] { return nlohmann::json(LanguageScript::language); });
    registry.AddGlobal("LanguageScript.chinese",
                       [] { return nlohmann::json(LanguageScript::chinese); });
    // By length only: the texts themselves are in the language assets.
    registry.AddGlobal("LanguageScript.common_language.size",
                       [] { return nlohmann::json(LanguageScript::common_language.size()); });
    registry.AddGlobal("LanguageScript.interface_en.size",
                       [] { return nlohmann::json(LanguageScript::interface_en.size()); });
    registry.AddGlobal("LanguageScript.interface_fr.size",
                       [] { return nlohmann::json(LanguageScript::interface_fr.size()); });
}

}  // namespace game
