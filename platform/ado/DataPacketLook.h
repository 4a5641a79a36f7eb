#pragma once

#include <string_view>

namespace ado {

// Whether a client dataset loaded from the file would hold data: false for an empty file, true for a
// data packet. Only the packet's start is read, up to the end of its field list, so that a packet of
// millions of rows costs no more than one of a few; the rows are not checked. Raises EDatabaseError
// when the file is missing or its start is no data packet, as loading it would.
bool DataPacketFileHasData(std::string_view fileName);

} // namespace ado
