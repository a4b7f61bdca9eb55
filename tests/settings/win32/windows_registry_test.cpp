// The store over the real registry (Wine's, in the tests): the read rules and their messages, the
// layout the original program's presets have, and writes that touch nothing but what changed.
#include "settings/win32/windows_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "settings/preset_store.h"
#include "settings/registry_read_cases.h"
#include "settings/settings_test_support.h"
#include "settings/win32/test_registry_key.h"
#include "support/win32/wide.h"

namespace kesh::test_support {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WindowsRegistryReadTest : public ::testing::TestWithParam<ReadCase> {};

// The values are written with the system's own calls, as another program would leave them.
TEST_P(WindowsRegistryReadTest, FollowsTheReadRules) {
  // Each case gets its own root and writes the complete fixture again, so no case depends on what
  // another one left in the registry.
  TestRegistryKey root;
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(root.get(), L"Software\\Test", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
            ERROR_SUCCESS);
  for (const auto& [name, value] : RegistryReadFixture()) {
    std::string data = value.data;
    if (value.type == RegType::kString || value.type == RegType::kExpandString) {
      // The closing NUL is added so that the byte count covers it, as it should for text values.
      // With the 2-byte wchar_t of Windows, a text of 3 characters is stored as 8 bytes.
      const std::wstring text = Wide(value.data) + L'\0';
      data.assign(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    }
    // Followed by other bytes than NUL: the system counts a NUL that follows a text's bytes in
    // memory as its end, and stores it too.
    const std::string padded = data + "\xFF\xFF";
    ::RegSetValueExW(key, Wide(name).c_str(), 0, static_cast<DWORD>(value.type),
                     reinterpret_cast<const BYTE*>(padded.data()), static_cast<DWORD>(data.size()));
  }
  ::RegCloseKey(key);

  // The store's paths count from the test's root, so it finds the fixture written above and not a
  // Software\Test key directly below HKEY_CURRENT_USER.
  WindowsRegistry backend(root.get(), "Software\\Test");
  Registry registry(backend);
  ASSERT_TRUE(registry.OpenKey("Software\\Test", false));
  // The fixture is the same in each case. The parameter picks what is read from it and the outcome
  // expected.
  EXPECT_EQ(Outcome(registry, GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsRegistryReadTest, ::testing::ValuesIn(RegistryReadCases()));

// The order of the members matters: root_ is made before store_, which takes its handle, and is
// destroyed after it, so the handle stays open for as long as the store exists.
class WindowsStoreTest : public ::testing::Test {
 protected:
  // Goes past store_ to the system's own call, so that a test sees the stored type and bytes and
  // not what the store would make of them.
  RawValue Raw(const std::wstring& subkey, const std::wstring& name) {
    return ReadRaw(root_.get(), subkey, name);
  }

  TestRegistryKey root_;
  WindowsRegistry store_{root_.get(), kBaseKey};
  form::FormMain form_;
  RecordingMessages host_;
};

TEST_F(WindowsStoreTest, SavedPresetsHaveTheOriginalProgramsTypesAndKeys) {
  LoadedPlace place;
  LoadSettings(store_, "", form_, {"C:\\Work", "C:\\Program\\", "dd.mm.yyyy"}, place);
  form_.EditMaxLevel.SetText("3");
  form_.EditFileMask.SetText("*.txt");
  // A backslash in the preset name makes nested keys, here 2024 inside Архив below NamedSettings.
  // The empty name of the next save means the program's own key.
  SaveSettings(store_, "Архив\\2024", form_, host_);
  SaveSettings(store_, "", form_, host_);

  const std::wstring named = L"Software\\Ostrevan\\KeshArborix\\NamedSettings\\Архив\\2024";
  // The level is stored as text although it is a number: "3" becomes the four bytes 33 00 00 00,
  // the character and its NUL in UTF-16.
  EXPECT_EQ(Raw(named, L"MaxLevel").type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(Raw(named, L"MaxLevel").data, Utf16Data("3"));
  EXPECT_EQ(Raw(named, L"FileMask").data, Utf16Data("*.txt"));
  EXPECT_EQ(Raw(named, L"ResultType").type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(Raw(named, L"ResultType").data, std::string(4, '\0'));
  EXPECT_EQ(Raw(named, L"ShowInfoName").type, static_cast<DWORD>(REG_BINARY));
  // The explicit length of 2 keeps the zero byte. Without it the string would end after 01.
  EXPECT_EQ(Raw(named, L"ShowInfoName").data, std::string("\x01\x00", 2));
  EXPECT_EQ(Raw(L"Software\\Ostrevan\\KeshArborix", L"MaxLevel").data, Utf16Data("3"));
  EXPECT_THAT(host_.messages, ElementsAre("Настройка \"Архив\\2024\" сохранена.",
                                          "Настройка \"<без названия>\" сохранена."));

  // The preset box lists the first part of a nested name.
  RebuildPresetList(store_, form_);
  // Архив was never saved as a preset itself. It is listed because its key holds 2024, which does
  // not appear.
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<без названия>", "Архив"));
}

TEST_F(WindowsStoreTest, APresetWrittenByAnotherProgramLoadsWithItsKeysInAnyCase) {
  HKEY key = nullptr;
  // The path is spelled in another case than the program's, and the load below asks for "фото"
  // while the key is "Фото". The registry ignores case in key names, Cyrillic letters included.
  ASSERT_EQ(::RegCreateKeyExW(root_.get(), L"SOFTWARE\\ostrevan\\keSHarborix\\namedsettings\\Фото",
                              0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The size passed below counts the NUL: 5 characters and the NUL make 12 bytes.
  const std::wstring mask = L"*.jpg";
  ::RegSetValueExW(key, L"FileMask", 0, REG_SZ, reinterpret_cast<const BYTE*>(mask.c_str()),
                   static_cast<DWORD>((mask.size() + 1) * sizeof(wchar_t)));
  // As ResultType, 2 selects the HTML button, which the check after the load relies on.
  const DWORD html = 2;
  ::RegSetValueExW(key, L"resulttype", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&html),
                   sizeof html);
  ::RegCloseKey(key);

  LoadedPlace place;
  LoadSettings(store_, "фото", form_, {"C:\\Work", "C:\\Program\\", "dd.mm.yyyy"}, place);
  EXPECT_EQ(form_.EditFileMask.text, "*.jpg");
  EXPECT_TRUE(form_.RadioButtonResultHtml.checked);
  RebuildPresetList(store_, form_);
  // The list shows the name as the key was created, not as the load spelled it.
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<без названия>", "Фото"));
}

TEST_F(WindowsStoreTest, SavingWritesOnlyTheProgramsValuesAndDeletingOnlyThePreset) {
  HKEY key = nullptr;
  ::RegCreateKeyExW(root_.get(), L"Software\\Ostrevan\\KeshArborix", 0, nullptr, 0, KEY_ALL_ACCESS,
                    nullptr, &key, nullptr);
  const DWORD stranger = 7;
  ::RegSetValueExW(key, L"Stranger", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stranger),
                   sizeof stranger);
  ::RegSetValueExW(key, L"HideHidden", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stranger),
                   sizeof stranger);
  ::RegCloseKey(key);
  ::RegCreateKeyExW(root_.get(), L"Software\\Ostrevan\\Other", 0, nullptr, 0, KEY_ALL_ACCESS,
                    nullptr, &key, nullptr);
  ::RegCloseKey(key);

  SaveSettings(store_, "", form_, host_);
  // Only Old\Inner is saved, so Old exists merely as the key around it.
  SaveSettings(store_, "Old\\Inner", form_, host_);
  const std::wstring base = L"Software\\Ostrevan\\KeshArborix";
  EXPECT_EQ(Raw(base, L"Stranger").type, static_cast<DWORD>(REG_DWORD));   // kept
  EXPECT_EQ(Raw(base, L"HideHidden").type, static_cast<DWORD>(REG_NONE));  // a fallback: removed
  EXPECT_EQ(Raw(base, L"SkipHidden").type, static_cast<DWORD>(REG_DWORD));

  // Deleting "old" finds Old in spite of the case and takes Inner with it. The check after it
  // wants no key left below NamedSettings.
  DeleteSettings(store_, "old", form_, host_);
  EXPECT_THAT(store_.SubkeyNames(kNamedKey), IsEmpty());
  EXPECT_EQ(Raw(base, L"Stranger").type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(::RegOpenKeyExW(root_.get(), L"Software\\Ostrevan\\Other", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  ::RegCloseKey(key);
  // The message repeats the name as it was asked for, not as the key spells it.
  EXPECT_EQ(host_.messages.back(), "Настройка \"old\" удалена.");
}

// The registry takes key names of at most 255 characters: a longer preset name cannot be stored.
TEST_F(WindowsStoreTest, AKeyTheRegistryRefusesFailsTheSaveAtItsFirstWrite) {
  // Caught by hand so that the message can be checked too. ADD_FAILURE reports a save that throws
  // nothing.
  try {
    SaveSettings(store_, std::string(300, 'x'), form_, host_);
    ADD_FAILURE() << "saved";
  } catch (const RegistryError& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'StartDir'");
  }
  // The failed save must neither announce success nor leave a part of the key path behind.
  EXPECT_THAT(host_.messages, IsEmpty());
  EXPECT_THAT(store_.SubkeyNames(kNamedKey), IsEmpty());
}

}  // namespace
}  // namespace kesh::test_support
