// Content keys: which atlas sprite and which effect look each scene key of the play field names.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content {

/// Every sprite key of the play field with the atlas sprite it shows: "CBrick.spriteRedBig" -> "brickRedBig",
/// "CBall.sprite3" -> "ballGreen", "CBat.sprite12" -> "batCentreOrange", "CBrickScore.sprite10" ->
/// "score1000", "CLevelBrick.spriteRedBig" -> "brickRedBig", ... The two backdrop keys are not listed (they
/// are pictures of their own).
const std::vector<std::pair<std::string, std::string>>& SpriteKeys();

/// The effect look that an effect key uses ("templateSpaceThruster" -> "SpaceThruster"; the other keys
/// are the looks' own names).
std::string_view EffectLookName(std::string_view key);

}  // namespace content
