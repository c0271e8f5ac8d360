// The house adverts' cards, built from engine UI components over the art's advert sprites.
#include "app/ads/house_cards.hpp"

#include <string>
#include <utility>

#include "app/links/store_links.hpp"
#include "app/texts/player_texts.hpp"
#include "engine/game_object.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_builder.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_focus.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"

namespace house_cards {

namespace {

using engine::UIPlace;

// The cards' words, each with a short shadow.
engine::UITextLook Words(float fontSize, bool bold, engine::Color colour,
                         engine::TextAlign align = engine::TextAlign::Center,
                         engine::TextFit fit = engine::TextFit::Wrap) {
    return {.fontSize = fontSize,
            .bold = bold,
            .colour = colour,
            .align = align,
            .fit = fit,
            .shadow = engine::Vec2{2.f, -2.f}};
}

constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kPale{0.75f, 0.88f, 1.f, 1.f};
constexpr engine::Color kGold{1.f, 0.84f, 0.3f, 1.f};

// A text with "{publisher}" and "{product}" filled in.
std::string Filled(std::string_view szText, std::string_view szPublisher, std::string_view szProduct) {
    std::string out(szText);
    for (const auto& [key, value] :
         {std::pair<std::string_view, std::string_view>{"{publisher}", szPublisher},
          std::pair<std::string_view, std::string_view>{"{product}", szProduct}}) {
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
            out.replace(at, key.size(), value);
    }
    return out;
}

// A picture that opens an address: pressable by a pointer only when the address is set, never a stop for
// keys (the focus belongs to the close control).
template <class TLink>
void LinkButton(engine::GameObject& picture, store_links::LINK link) {
    picture.addComponent<TLink>();
    engine::UIButton& button = picture.addComponent<engine::UIButton>();
    button.setMessage("OnClickEnter");
    button.setInteractable(!store_links::Address(link).empty());
    picture.addComponent<engine::UIFocusSkip>();
}

}  // namespace

engine::GameObject& BuildBanner(engine::World& world, engine::GameObject& parent, const SceneContent& content,
                                engine::Vec2 size, std::string_view szPublisher) {
    const engine::UIBuilder ui(world);
    const float y = -kCanvas.y * 0.5f + size.y * 0.5f;
    // The strip keeps the map's buttons from showing through beside a narrow banner.
    engine::UIImage& strip = ui.image(parent, "Card", UIPlace::world({0.f, y}, {kCanvas.x, size.y}), nullptr,
                                      {0.02f, 0.03f, 0.08f, 0.92f});
    strip.setRaycastTarget(false);
    engine::GameObject& card = strip.gameObject();

    engine::GameObject& banner = ui.image(card, "Banner", UIPlace::world({0.f, y}, size),
                                          content.sprite("CHouseAdverts.spriteBanner"), kWhite)
                                     .gameObject();
    // Like any banner, a press opens what it advertises: the maker's page, in the browser, on request only.
    LinkButton<CMoreGames>(banner, store_links::LINK::DEVELOPER_PAGE);
    // The picture fills the left third; the caption the rest, each on its one line, smaller if it must.
    const float left = -size.x * 0.5f;
    ui.text(banner, "Caption",
            UIPlace::world({left + size.x * 0.66f, y + size.y * 0.1f}, {size.x * 0.62f, size.y * 0.6f}),
            Filled(world.texts().tr(player_texts::kBannerCaption), szPublisher, ""),
            Words(size.y * 0.34f, true, kWhite, engine::TextAlign::Center, engine::TextFit::Shrink));
    ui.text(banner, "Tag",
            UIPlace::world({left + size.x * 0.66f, y - size.y * 0.28f}, {size.x * 0.62f, size.y * 0.3f}),
            std::string(world.texts().tr(player_texts::kAdvertTag)),
            Words(size.y * 0.18f, false, kPale, engine::TextAlign::Center, engine::TextFit::Shrink));
    card.setActive(false);
    return card;
}

engine::GameObject& BuildInterstitial(engine::World& world, engine::GameObject& parent,
                                      const SceneContent& content, std::string_view szPublisher,
                                      std::string_view szProductName, std::function<void()> onClose) {
    const engine::UIBuilder ui(world);
    // Dims the screen and takes every touch, so nothing underneath is pressed by accident.
    engine::GameObject& card =
        ui.image(parent, "Card", UIPlace::world({0.f, 0.f}, kCanvas), nullptr, {0.f, 0.f, 0.02f, 0.82f})
            .gameObject();

    const engine::Vec2 cardSize{840.f, 1120.f};
    engine::GameObject& picture =
        ui.image(card, "Picture", UIPlace::world({0.f, 40.f}, cardSize), nullptr, kWhite).gameObject();
    LinkButton<CClickToWeb>(picture, store_links::LINK::DEVELOPER_PAGE);
    ui.text(picture, "Tag", UIPlace::world({-300.f, 40.f + cardSize.y * 0.5f + 40.f}, {200.f, 50.f}),
            std::string(world.texts().tr(player_texts::kAdvertTag)),
            Words(30.f, false, kPale, engine::TextAlign::Left));
    ui.text(picture, "Title", UIPlace::world({0.f, -130.f}, {720.f, 170.f}), "", Words(62.f, true, kGold));
    // Room for four lines: a card's words run longer in some languages than in English.
    ui.text(picture, "Body", UIPlace::world({0.f, -360.f}, {700.f, 200.f}), "", Words(38.f, false, kWhite));
    ShowCard(card, content, 0, szPublisher, szProductName);

    // Above the card's corner, large enough for a thumb, never hidden behind anything.
    engine::UIButton& close =
        ui.button(card, "ButtonClose",
                  UIPlace::world({cardSize.x * 0.5f - 10.f, 40.f + cardSize.y * 0.5f + 20.f}, {130.f, 130.f}),
                  content.sprite("CHouseAdverts.spriteClose"), kWhite);
    close.setOnClick(std::move(onClose));
    // Keys start on the close control, so Enter closes the card rather than opening a page.
    close.gameObject().addComponent<engine::UIFocusFirst>();
    card.setActive(false);
    return card;
}

void ShowCard(engine::GameObject& card, const SceneContent& content, int nCard, std::string_view szPublisher,
              std::string_view szProductName) {
    const auto& text =
        player_texts::kHouseCards[static_cast<size_t>(nCard) % player_texts::kHouseCards.size()];
    engine::GameObject* picture = card.findChild("Picture");
    if (picture == nullptr) return;
    if (auto* image = picture->getComponent<engine::UIImage>())
        image->setSprite(content.sprite(text.szSprite));
    auto setText = [&](const char* szName, std::string_view szText) {
        engine::GameObject* object = picture->findChild(szName);
        auto* label = object != nullptr ? object->getComponent<engine::UIText>() : nullptr;
        if (label != nullptr)
            label->setText(Filled(label->world().texts().tr(szText), szPublisher, szProductName));
    };
    setText("Title", text.szTitle);
    setText("Body", text.szBody);
}

}  // namespace house_cards
