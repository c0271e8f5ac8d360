// Store links: each control opens its configured address through the device; an unset address opens
// nothing and hides its icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/links/store_links.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/ui_button.hpp"
#include "engine/world.hpp"

namespace {

class StoreLinks : public ::testing::Test {
  protected:
    StoreLinks() {
        world.makeCurrent();
        world.setDevice(&device);
        store_links::SetAddresses(
            {"https://store.example/search?q=pub:Marrowby", "https://store.example/dev/Marrowby"});
    }
    ~StoreLinks() override { store_links::ResetAddresses(); }
    /// A button under a parent carrying T, sending the handler's name like the scene does.
    template <class T>
    engine::UIButton& ButtonOn() {
        engine::GameObject& holder = world.createObject("Links");
        holder.addComponent<T>();
        engine::UIButton& button =
            world.createObject("ButtonEnter", &holder).addComponent<engine::UIButton>();
        button.setMessage("OnClickEnter");
        return button;
    }

    engine::HeadlessDevice device;
    engine::World world;
};

TEST_F(StoreLinks, EachControlOpensItsAddress) {
    CMore::Run();
    ButtonOn<CClickToWeb>().click();
    ButtonOn<CMoreGames>().click();
    EXPECT_EQ(device.openedUrls(), (std::vector<std::string>{"https://store.example/search?q=pub:Marrowby",
                                                             "https://store.example/dev/Marrowby",
                                                             "https://store.example/dev/Marrowby"}));
}

TEST_F(StoreLinks, AnUnsetAddressOpensNothingAndHidesItsIcon) {
    store_links::SetAddresses({"", "https://store.example/dev/Marrowby"});
    engine::GameObject& more = world.createObject("IconMore");
    engine::GameObject& web = world.createObject("ButtonWeb");
    EXPECT_FALSE(store_links::HideIfNoAddress(more, store_links::LINK::PUBLISHER_SEARCH));
    EXPECT_TRUE(store_links::HideIfNoAddress(web, store_links::LINK::DEVELOPER_PAGE));
    EXPECT_FALSE(more.activeSelf());
    EXPECT_TRUE(web.activeSelf());
    CMore::Run();
    EXPECT_TRUE(device.openedUrls().empty());
}

TEST_F(StoreLinks, TheBuildsAddressesAreWebAddressesTheDeviceOpens) {
    store_links::ResetAddresses();
    for (const auto link : {store_links::LINK::PUBLISHER_SEARCH, store_links::LINK::DEVELOPER_PAGE}) {
        // A build may leave a link out (its icon is then hidden); one it has must open.
        EXPECT_TRUE(store_links::Address(link).empty() || store_links::Open(link))
            << store_links::Address(link);
    }
}

}  // namespace
