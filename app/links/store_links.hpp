// Store links: the publisher's search and the developer page, opened through the device; icons whose
// address is not configured are hidden.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/message_table.hpp"

namespace engine {
class GameObject;
}

/// The two store addresses. Empty means "not configured": nothing opens and the icon is hidden.
struct CStoreAddresses {
    std::string szPublisherSearch;  ///< the store's search for every app of the publisher
    std::string szDeveloperPage;    ///< the maker's developer page
};

namespace store_links {

/// Which address a control opens.
enum class LINK { PUBLISHER_SEARCH, DEVELOPER_PAGE };

/// Replaces the addresses (tests, a launcher's setting).
void SetAddresses(CStoreAddresses addresses);
/// Goes back to the build's configuration.
void ResetAddresses();
/// The address of a link.
std::string_view Address(LINK link);
/// Opens a link through the current world's device; false when it has no address or the device refused.
bool Open(LINK link);
/// Deactivates `icon` when its link has no address; true when the icon stays.
bool HideIfNoAddress(engine::GameObject& icon, LINK link);

}  // namespace store_links

/// Opens the store's search for the publisher's apps (the more-games icon).
class CMore : public engine::Component {
  public:
    static void Run();
};

/// A button handler that opens the developer page.
class CClickToWeb : public engine::Component {
  public:
    void OnClickEnter();

    static constexpr engine::MessageHandler<CClickToWeb> kMessages[] = {
        {"OnClickEnter", &CClickToWeb::OnClickEnter}};
    ENGINE_MESSAGES(kMessages)
};

/// A button handler that opens the developer page.
class CMoreGames : public engine::Component {
  public:
    void OnClickEnter();

    static constexpr engine::MessageHandler<CMoreGames> kMessages[] = {
        {"OnClickEnter", &CMoreGames::OnClickEnter}};
    ENGINE_MESSAGES(kMessages)
};
