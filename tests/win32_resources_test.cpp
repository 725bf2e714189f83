// What Explorer and the shell read from the two programs: the version block of Properties, the
// icon at every size the shell asks for, and the manifest. The programs are read as data files,
// never run.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

struct Program {
  const wchar_t* path;
  const wchar_t* fileName;
  const char* manifestNeeds;  // besides running as the user who started it
};

// The order matters: the suite's name generator at the end of the file calls index 0 "Window" and
// the other one "Cli".
const Program kPrograms[] = {
    {TALLYMINT_WINDOW_EXE, L"tallymint.exe", "Microsoft.Windows.Common-Controls"},
    {TALLYMINT_CLI_EXE, L"tallymint-cli.exe", "Tallymint.Cli"},
};

// Widens one char at a time without decoding, so it is right for ASCII text only.
std::wstring Wide(const char* text) {
  std::wstring out;
  for (; *text != '\0'; ++text) out += static_cast<wchar_t>(*text);
  return out;
}

class ProgramResources : public testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    // These flags map the file for reading its resources, without running its entry point or
    // loading the DLLs it imports.
    module_ = LoadLibraryExW(GetParam().path, nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "cannot read the program, error " << GetLastError();
  }
  void TearDown() override {
    // TearDown runs even after the assertion in SetUp has failed, when there is no module to free.
    if (module_ != nullptr) FreeLibrary(module_);
  }

  // Copies a resource's bytes, zeros included, by taking the length from SizeofResource; a
  // resource that is not found gives an empty string. The type comes first here, while
  // FindResourceW takes the name first.
  std::string Resource(LPCWSTR type, LPCWSTR name) const {
    HRSRC found = FindResourceW(module_, name, type);
    if (found == nullptr) return {};
    const char* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return std::string(data, SizeofResource(module_, found));
  }

  HMODULE module_ = nullptr;
};

TEST_P(ProgramResources, VersionBlockNamesTheReleaseAndTheLicence) {
  // The size is 0 when the file has no version block or cannot be read, which leaves the vector
  // empty for the next check.
  std::vector<char> block(GetFileVersionInfoSizeW(GetParam().path, nullptr));
  ASSERT_FALSE(block.empty());
  ASSERT_TRUE(
      GetFileVersionInfoW(GetParam().path, 0, static_cast<DWORD>(block.size()), block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  // VerQueryValueW returns pointers into the block, so nothing here is freed and the block must
  // outlive them.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
  // 0.07c is 0.7.3.0: the letter counts as the third number, so that 0.07d compares higher.
  const std::string version = TALLYMINT_VERSION;
  // stoi stops at the first character that is not a digit: "0.07c" gives major 0, then "07c" gives
  // minor 7, and 'c' - 'a' + 1 gives 3. A version ending in a digit gets 0 for the letter.
  const WORD major = static_cast<WORD>(std::stoi(version));
  const WORD minor = static_cast<WORD>(std::stoi(version.substr(version.find('.') + 1)));
  const WORD letter = std::isalpha(static_cast<unsigned char>(version.back()))
                          ? static_cast<WORD>(version.back() - 'a' + 1)
                          : 0;
  // MAKELONG takes the low word first, so the more significant number is the second argument. For
  // 0.07c the two halves are 0x00000007 and 0x00030000.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(minor, major));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, letter));
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  const std::pair<const wchar_t*, std::wstring> texts[] = {
      {L"FileVersion", Wide(TALLYMINT_VERSION)},
      {L"ProductVersion", Wide(TALLYMINT_VERSION)},
      {L"ProductName", L"Tallymint"},
      {L"CompanyName", L"The Tallymint developers"},
      {L"LegalCopyright", L"Copyright (c) 2026 The Tallymint developers"},
      {L"OriginalFilename", GetParam().fileName},
  };
  for (const auto& [key, expected] : texts) {
    wchar_t* value = nullptr;
    // Only the 040904B0 table is searched; strings compiled under another language and code page
    // would not be found.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
    ASSERT_TRUE(
        VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &size))
        << testing::PrintToString(query);
    EXPECT_EQ(std::wstring(value), expected) << testing::PrintToString(query);
  }
  // The wording of the description is left open; it only has to exist and not be empty.
  wchar_t* description = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\FileDescription",
                             reinterpret_cast<void**>(&description), &size));
  EXPECT_GT(std::wstring(description).size(), 0u);
}

// The shell picks the image of the size it draws (16 in a list at 100 %, 20 at 125 %, 24 at
// 150 %, 32 at 200 %, and so on); a missing one is scaled from another and looks blurred.
TEST_P(ProgramResources, IconHoldsEverySizeTheShellDraws) {
  const std::string group = Resource(reinterpret_cast<LPCWSTR>(RT_GROUP_ICON), MAKEINTRESOURCEW(1));
  ASSERT_GE(group.size(), 6u);
  // The group starts with a 6-byte header whose last two bytes are the image count, low byte
  // first. The shift binds tighter than the |, and the casts keep bytes above 127 from turning
  // negative. Each image then adds a 14-byte entry, so eight images make 6 + 14 * 8 = 118 bytes.
  const size_t count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5])
                                                                  << 8;
  ASSERT_EQ(group.size(), 6 + 14 * count);
  std::vector<int> sizes;
  for (size_t i = 0; i < count; ++i) {
    const int width = static_cast<unsigned char>(group[6 + 14 * i]);
    // The width has a single byte, which cannot hold 256; the icon format stores that size as 0.
    sizes.push_back(width == 0 ? 256 : width);
  }
  std::sort(sizes.begin(), sizes.end());
  // Sorting makes the order of the images irrelevant, but the match is exact: an extra or repeated
  // size fails just as a missing one does.
  EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
  // And the system can draw each of them as it is.
  for (int wanted : sizes) {
    HICON icon = static_cast<HICON>(
        LoadImageW(module_, MAKEINTRESOURCEW(1), IMAGE_ICON, wanted, wanted, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr) << wanted;
    ICONINFO info{};
    // GetIconInfo creates new bitmaps that the caller must delete, apart from destroying the icon
    // itself. A black and white icon has no colour bitmap, hence the fallback to the mask.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, wanted);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

TEST_P(ProgramResources, ManifestAsksForNoAdministratorRights) {
  const std::string manifest =
      Resource(reinterpret_cast<LPCWSTR>(RT_MANIFEST),
               reinterpret_cast<LPCWSTR>(CREATEPROCESS_MANIFEST_RESOURCE_ID));
  ASSERT_FALSE(manifest.empty());
  // With asInvoker the program runs with the rights of whoever starts it, and Windows shows no
  // elevation prompt. The search is for exact bytes, so the spacing and the double quotes must
  // match too.
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
  EXPECT_NE(manifest.find(GetParam().manifestNeeds), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramResources, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& info) {
                           return info.index == 0 ? std::string("Window") : std::string("Cli");
                         });

}  // namespace
