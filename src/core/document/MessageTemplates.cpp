#include "core/document/MessageTemplates.h"

#include <array>
#include <utility>

const MessageTemplates& messageTemplates(MessageVersion version)
{
    // One per row of the versions' table: a version without templates of its own does not link.
    static constexpr auto all = []<size_t... row>(std::index_sequence<row...>)
    {
        return std::array { &templatesOf<MessageVersion(row)>... };
    }
    (std::make_index_sequence<messageVersions.size()>());
    return all[size_t(version)]();
}
