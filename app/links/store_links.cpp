// Store links: configured addresses handed to the device's open-URL.
#include "app/links/store_links.hpp"

#include <utility>

#include "astro_build_config.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"

namespace store_links {

namespace {

// Keeps one shared pair of store addresses, filled from the build's configuration on first use,
// and sends each button's click through Open. The pair is read at the moment of the click, so a
// replacement takes effect at once.
CStoreAddresses Configured() {
    return {build_config::kStorePublisherUrl, build_config::kStoreDeveloperUrl};
}

CStoreAddresses& Current() {
    static CStoreAddresses addresses = Configured();
    return addresses;
}

}  // namespace

void SetAddresses(CStoreAddresses addresses) {
    Current() = std::move(addresses);
}

void ResetAddresses() {
    Current() = Configured();
}

// The view points into the shared strings, so don't keep it across SetAddresses or ResetAddresses.
std::string_view Address(LINK link) {
    return link == LINK::PUBLISHER_SEARCH ? Current().szPublisherSearch : Current().szDeveloperPage;
}

bool Open(LINK link) {
    const std::string_view address = Address(link);
    engine::World* world = engine::World::current();
    if (address.empty() || world == nullptr) return false;
    const bool opened = world->device().openUrl(address);
    // A refusal by the device is logged too, with opened false; the early return above logs
    // nothing.
    CEventLog::Emit("store_link", {{"address", address}, {"opened", opened}});
    return opened;
}

// Only hides: an icon hidden earlier stays hidden after an address is set.
bool HideIfNoAddress(engine::GameObject& icon, LINK link) {
    if (!Address(link).empty()) return true;
    icon.setActive(false);
    return false;
}

}  // namespace store_links

void CMore::Run() {
    store_links::Open(store_links::LINK::PUBLISHER_SEARCH);
}

void CClickToWeb::OnClickEnter() {
    store_links::Open(store_links::LINK::DEVELOPER_PAGE);
}

void CMoreGames::OnClickEnter() {
    store_links::Open(store_links::LINK::DEVELOPER_PAGE);
}
