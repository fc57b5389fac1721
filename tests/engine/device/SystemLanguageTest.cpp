// The device language: read from the locale variables in the C library's order, overridden by
// --lang or a test, and reduced to its language code.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/device/Device.hpp"

namespace {

// Sets a variable for one case and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SystemLanguage, TheLocaleNameGivesItsLanguage) {
  struct Case {
    const char* locale;
    const char* code;
  };
  const Case cases[] = {{"vi_VN.UTF-8", "vi"}, {"en_GB", "en"},    {"de", "de"}, {"C", ""},   {"POSIX", ""}, {"", ""},
                        {"fil_PH", "fil"},     {"sr@latin", "sr"}, {"12", ""},   {"VI", "vi"}};
  for (const Case& c : cases) EXPECT_EQ(engine::AppInfo::LanguageOfLocale(c.locale), c.code) << c.locale;
}

TEST(SystemLanguage, TheFirstVariableSetDecidesAndAnOverrideWins) {
  engine::AppInfo::SetSystemLanguage("");
  {
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", "vi_VN.UTF-8"), lang("LANG", "en_US.UTF-8");
    EXPECT_EQ(engine::AppInfo::systemLanguage(), "vi");
    engine::AppInfo::SetSystemLanguage("fr_FR");
    EXPECT_EQ(engine::AppInfo::systemLanguage(), "fr");
    engine::AppInfo::SetSystemLanguage("");
    EXPECT_EQ(engine::AppInfo::systemLanguage(), "vi");
  }
  {
    ScopedEnv all("LC_ALL", "C"), messages("LC_MESSAGES", "vi_VN"), lang("LANG", "vi_VN");
    EXPECT_EQ(engine::AppInfo::systemLanguage(), "en") << "LC_ALL=C is English, whatever follows";
  }
  {
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", nullptr);
    EXPECT_EQ(engine::AppInfo::systemLanguage(), "en");
  }
}

}  // namespace
