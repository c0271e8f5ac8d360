// Network by name and the adverts object.
#include "app/ads/advert_setup.hpp"

#include <algorithm>

#include "app/ads/adverts.hpp"
#include "app/ads/house_adverts.hpp"
#include "app/ads/no_adverts.hpp"
#include "astro_build_config.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "progress/data.hpp"

namespace {

// What the house network's policy reads of the player: the progress, and how the level just left ended
// (its controller stays LOST until the next level starts, whether the balls ran out or the player ended it).
CHouseAdMoment PlayerMoment() {
    CHouseAdMoment moment;
    if (const CData* data = CData::Instance()) moment.nHighestLevel = data->GetHighestLevel();
    if (const CGame* game = CGame::Instance()) moment.bAfterLoss = game->state() == CGame::STATE::LOST;
    return moment;
}

}  // namespace

// Turns a network name into a network object and hands it to the single adverts controller. The
// name check searches ADVERT_NETWORKS while the factory compares literals of its own, so a new
// network has to be added in both places.
bool IsAdvertNetworkName(std::string_view szName) {
    return std::find(ADVERT_NETWORKS.begin(), ADVERT_NETWORKS.end(), szName) != ADVERT_NETWORKS.end();
}

std::unique_ptr<CAdvertNetwork> MakeAdvertNetwork(std::string_view szName, engine::World& world,
                                                  const SceneContent& content) {
    if (szName == "house") {
        return std::make_unique<CHouseAdverts>(world, content, build_config::kPublisher,
                                               CHouseAdRules::FromBuild(), PlayerMoment);
    }
    if (szName == "none") return std::make_unique<CNoAdverts>();
    return nullptr;
}

CAdverts& BuildAdverts(engine::World& world, const SceneContent& content, std::string_view szNetwork) {
    CAdverts* existing = CAdverts::Instance();
    if (existing != nullptr && &existing->world() == &world) return *existing;
    std::unique_ptr<CAdvertNetwork> network = MakeAdvertNetwork(szNetwork, world, content);
    if (!network) network = std::make_unique<CNoAdverts>();
    engine::GameObject& object = world.createObject("Adverts");
    return object.addComponentWith<CAdverts>(
        [&](CAdverts& adverts) { adverts.network = std::move(network); });
}
