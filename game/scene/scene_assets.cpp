// CSceneAssets: owning templates and silent clips for the play-field scene.
#include "game/scene/scene_assets.hpp"

#include "engine/world.hpp"

engine::Template& CSceneAssets::MakeTemplate(std::string szName) {
    templates_.push_back(std::make_unique<engine::Template>());
    templates_.back()->name = std::move(szName);
    return *templates_.back();
}

void CSceneAssets::Register(const engine::Template& rTemplate, size_t nPreload) {
    world().pool().registerTemplate(rTemplate, nPreload);
    registered_.push_back({&rTemplate, nPreload});
}

// A key the content lacks gets a new silent clip on each call, so repeated calls return different
// objects.
engine::AudioClip* CSceneAssets::Clip(std::string_view szKey, float fLength) {
    if (content != nullptr) {
        if (engine::AudioClip* clip = content->clip(szKey)) return clip;
    }
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = std::string(szKey);
    clip->length = fLength;
    clips_.push_back(std::move(clip));
    return clips_.back().get();
}

const engine::Sprite* CSceneAssets::Sprite(std::string_view szKey) const {
    return content == nullptr ? nullptr : content->sprite(szKey);
}

const engine::Template* CSceneAssets::Find(std::string_view szName) const {
    for (const Registered& entry : registered_) {
        if (entry.tmpl->name == szName) return entry.tmpl;
    }
    return nullptr;
}
