// Choosing the advert network by name and building the persistent adverts object.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "app/ads/advert_network.hpp"
#include "visuals/scene_content.hpp"

namespace engine {
class World;
}

class CAdverts;

/// The network names `--ads` accepts, the default first.
inline constexpr std::array<std::string_view, 2> ADVERT_NETWORKS = {"house", "none"};

/// True for a name in ADVERT_NETWORKS.
bool IsAdvertNetworkName(std::string_view szName);

/// The network of that name, or nullptr for an unknown name. `content` (not owned) must outlive it.
std::unique_ptr<CAdvertNetwork> MakeAdvertNetwork(std::string_view szName, engine::World& world,
                                                  const SceneContent& content);

/// The adverts controller: a root "Adverts" that survives scene loads, carrying CAdverts over the named
/// network (an unknown name gets `none`). Built once: when CAdverts::Instance() is alive in this world, that
/// one is returned. `content` (not owned) must outlive the world. Put it in the first scene after consent
/// ("Splash"): its banner would otherwise come up over the consent screen.
CAdverts& BuildAdverts(engine::World& world, const SceneContent& content,
                       std::string_view szNetwork = "house");
