/*
 * Looks up the named resource's embedded bytes and passes them to the JSON layout reader; a
 * missing resource becomes a typed error with a French message.
 */
#include "engine/windows/LayoutLoader.h"

#include "engine/core/LayoutJsonReader.h"

namespace varlune {

LayoutResourceNotFoundError::LayoutResourceNotFoundError(std::string_view name)
    : ResourceNotFoundError(name),
      message_("Ressource '" + std::string(name) + "' introuvable dans l'assemblage.") {}

Layout LayoutLoader::Load(std::string_view resourceName) {
    const auto bytes = FindEmbeddedResource(resourceName);
    if (!bytes) {
        throw LayoutResourceNotFoundError(resourceName);
    }
    return LayoutJsonReader::Load(*bytes);
}

}  // namespace varlune
