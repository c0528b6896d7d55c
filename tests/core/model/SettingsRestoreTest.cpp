/*
 * Checks the configuration that a restore offers before anything is applied. SettingsRestore::make
 * receives an imported and a current Config, and proposed() merges them: schedule and programs
 * come from the import, while the main switch, the emergency code and the lock photo stay those of
 * the current one. The tests give the two sides different values, so each expectation shows which
 * side won.
 */
#include "core/model/SettingsRestore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

Program namedProgram(const QString& name, bool enabled)
{
    Program result =
        Program::make(name, 21, 0, 22, 0, {Step::make(StepKind::write)}, u"moon.fill"_s, u"teal"_s);
    result.enabled = enabled;
    return result;
}

}  // namespace

TEST(SettingsRestoreTest, ProposalDisablesTheImportedProgramsAndKeepsTheMorningSwitch)
{
    Config current;
    current.enabled = false;
    current.programs = {namedProgram(u"Ancien"_s, true)};
    current.emergencyCodeHash = u"hash"_s;
    current.lockLook.photo = u"ici.jpg"_s;
    Config imported;
    imported.enabled = true;
    // The third program is already off in the import. All three must come out off, with every
    // other field, id included, unchanged.
    imported.programs = {
        namedProgram(u"Premier"_s, true), namedProgram(u"Second"_s, true), namedProgram(u"Éteint"_s, false)};
    imported.resetHour = 6;
    imported.lockLook.photo = u"ailleurs.jpg"_s;

    const SettingsRestore restore =
        SettingsRestore::make(imported, current, std::nullopt, u"2.4"_s, u"Réglages Zelmar.json"_s);
    const Config proposed = restore.proposed();

    ASSERT_EQ(proposed.programs.size(), 3U);
    for (size_t i = 0; i < proposed.programs.size(); ++i) {
        SCOPED_TRACE(i);
        Program expected = imported.programs[i];
        expected.enabled = false;
        EXPECT_EQ(proposed.programs[i], expected);
    }
    EXPECT_FALSE(proposed.enabled);
    EXPECT_EQ(proposed.resetHour, 6);
    EXPECT_EQ(proposed.emergencyCodeHash, u"hash"_s);
    EXPECT_EQ(proposed.lockLook.photo, u"ici.jpg"_s);

    // With the morning switch on, the proposal keeps it on.
    SettingsRestore switchedOn = restore;
    // Only the current side of the copy changes, after make has run, so proposed() has to merge
    // from the fields at each call and not return a result stored earlier.
    switchedOn.current.enabled = true;
    EXPECT_TRUE(switchedOn.proposed().enabled);
}

TEST(SettingsRestoreTest, EveryProposalHasItsOwnId)
{
    const Config settings;
    const SettingsRestore first =
        SettingsRestore::make(settings, settings, std::nullopt, std::nullopt, u"a.json"_s);
    const SettingsRestore second =
        SettingsRestore::make(settings, settings, std::nullopt, std::nullopt, u"a.json"_s);
    // The inputs are identical, so the difference can only come from an id generated per call.
    EXPECT_NE(first.id, second.id);
    EXPECT_FALSE(first.id.isNull());
}
