// Device facts and requests: screen size and density, the player's languages, the product name, opening an
// address and asking the program to quit. A headless stand-in keeps fixed values and records the requests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What the game may ask of the platform it runs on. The back end provides one (engine/sdl/sdl_device); a
/// world without one uses a HeadlessDevice.
class Device {
  public:
    virtual ~Device() = default;

    // ---- Screen ----

    /// Width of the screen (the window's drawable) in pixels.
    [[nodiscard]] virtual int screenWidth() const = 0;
    /// Height of the screen in pixels.
    [[nodiscard]] virtual int screenHeight() const = 0;
    /// Pixel density in dots per inch (160 is the reference of density-independent units).
    [[nodiscard]] virtual float screenDpi() const = 0;

    // ---- Language ----

    /// The player's languages, most preferred first, as lower-case ISO 639 codes ("de", "pt"); may be empty.
    [[nodiscard]] virtual std::vector<std::string> preferredLanguages() const = 0;
    /// The system language: the override when one is set, else the first preferred language, else "" (a
    /// language the platform does not know).
    [[nodiscard]] std::string language() const;
    /// The languages to choose among, most preferred first: the override alone when one is set, else the
    /// preferred languages.
    [[nodiscard]] std::vector<std::string> languageChoices() const;
    /// Overrides the system language with a locale or code ("de", "pt_BR"); "" returns to the platform's.
    /// False, keeping the old setting, when the text is not a language code.
    bool setLanguage(std::string_view code);

    // ---- The app ----

    /// The product name shown to the player.
    [[nodiscard]] const std::string& productName() const { return productName_; }

    // ---- Requests ----

    /// Opens an http or https address with the platform (browser or store). False, opening nothing, for an
    /// empty address, any other scheme or an address with spaces or control characters, or when the
    /// platform refuses.
    bool openUrl(std::string_view url);
    /// Asks the program to end after the current frame (the loop sees quitRequested()).
    void requestQuit();
    /// True once a quit was requested.
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

  protected:
    /// Hands a checked address to the platform; false when it refuses.
    virtual bool platformOpenUrl(const std::string& url) = 0;
    /// Tells the platform's loop about the quit request (the flag is already set).
    virtual void platformRequestQuit() {}

  private:
    std::string languageOverride_;
    std::string productName_ = "Astrobrick";
    bool quitRequested_ = false;
};

/// A device with fixed facts that tests and headless runs set; addresses and quit requests are recorded,
/// never performed. Defaults: a 720 x 1280 phone screen at 320 dpi, English.
class HeadlessDevice : public Device {
  public:
    [[nodiscard]] int screenWidth() const override { return width_; }
    [[nodiscard]] int screenHeight() const override { return height_; }
    [[nodiscard]] float screenDpi() const override { return dpi_; }
    [[nodiscard]] std::vector<std::string> preferredLanguages() const override { return languages_; }

    /// Sets the screen size in pixels and the density.
    void setScreen(int width, int height, float dpi);
    /// Sets the platform's preferred languages (codes or locales, normalised as setLanguage does; bad ones
    /// are dropped).
    void setPreferredLanguages(const std::vector<std::string>& languages);
    /// Every address opened so far, in order.
    [[nodiscard]] const std::vector<std::string>& openedUrls() const { return opened_; }

  protected:
    bool platformOpenUrl(const std::string& url) override;

  private:
    int width_ = 720;
    int height_ = 1280;
    float dpi_ = 320.f;
    std::vector<std::string> languages_{"en"};
    std::vector<std::string> opened_;
};

// ---- Language codes ----

/// The language code of a locale name: "de_DE.UTF-8@euro" -> "de", "pt-BR" -> "pt", "SV" -> "sv". Empty for
/// "C", "POSIX" and anything that does not start with two or three letters.
[[nodiscard]] std::string languageCodeOf(std::string_view locale);

/// The languages of a POSIX environment, most preferred first, read as gettext reads them: each entry of
/// LANGUAGE (a colon-separated list), then the first of LC_ALL, LC_MESSAGES and LANG that is set and not
/// empty; `getenv` looks a variable up (nullptr when unset). Locales that name no language ("C") and
/// repeats are left out.
[[nodiscard]] std::vector<std::string> languagesFromEnvironment(
    const std::function<const char*(const char*)>& getenv);

}  // namespace engine
