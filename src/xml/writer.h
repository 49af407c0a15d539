#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace norvane {

class XMLDocument;
class XMLElement;

// The fixed output form: UTF-8, CR LF line ends, the default declaration, header comments at
// position 0 before the root and the others after it, every text written in its stored form.
// The text goes out in pieces through the sink; it returns false to stop the writing.
using XMLSink = std::function<bool(std::string_view piece)>;
bool WriteDocument(const XMLDocument& document, const XMLSink& sink);

// The whole output as one text (for tests and tools).
std::string DocumentText(const XMLDocument& document);

}  // namespace norvane
