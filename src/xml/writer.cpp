#include "xml/writer.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "xml/xml_document.h"

namespace norvane {

namespace {

constexpr size_t kFlushSize = 1 << 20;

class Writer {
 public:
  explicit Writer(const XMLSink& sink) : sink_(sink) { buffer_.reserve(kFlushSize + 4096); }

  bool Document(const XMLDocument& doc) {
    Put(kDefaultDeclaration);
    Put("\r\n");
    for (const auto& c : doc.GetHeader().comments) {
      if (c->GetPosition() == 0) HeaderComment(*c);
    }
    if (const XMLElement* root = doc.GetRoot()) Element(*root, 0);
    for (const auto& c : doc.GetHeader().comments) {
      if (c->GetPosition() != 0) HeaderComment(*c);
    }
    return Flush();
  }

 private:
  void Put(std::string_view s) {
    buffer_.append(s);
    if (buffer_.size() >= kFlushSize) Flush();
  }

  bool Flush() {
    if (!failed_ && !buffer_.empty() && !sink_(buffer_)) failed_ = true;
    buffer_.clear();
    return !failed_;
  }

  void HeaderComment(const XMLComment& c) {
    Put("<!--");
    Put(c.GetText());
    Put("-->\r\n");
  }

  void Indent(const XMLFormat& f, unsigned depth) {
    unsigned count = std::min(f.indentCount, kMaxIndentCount) * depth;
    buffer_.append(count, f.useSpaces ? ' ' : '\t');
  }

  // The order in which the items of one list are written: each goes before the first child
  // whose index is at least its position, the rest after the last child; the list order holds
  // among items of one slot. Lists built by the parser are in order already, and then the order
  // is left empty, meaning the list order.
  template <typename List>
  struct Cursor {
    const List& list;
    std::vector<size_t> order;
    size_t next = 0;

    Cursor(const List& l, size_t children) : list(l) {
      auto slot = [&](size_t i) { return std::min<size_t>(list[i]->GetPosition(), children); };
      bool sorted = true;
      for (size_t i = 1; i < list.size() && sorted; ++i) sorted = slot(i - 1) <= slot(i);
      if (sorted) return;
      order.resize(list.size());
      std::iota(order.begin(), order.end(), 0);
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return slot(a) < slot(b); });
    }
    bool Done() const { return next >= list.size(); }
    const auto& Peek() const { return *list[order.empty() ? next : order[next]]; }
    // Writes the items whose position is at most the limit (all of them without a limit).
    template <typename WriteOne>
    void WriteUpTo(size_t limit, WriteOne write) {
      while (!Done() && Peek().GetPosition() <= limit) {
        write(Peek());
        ++next;
      }
    }
    template <typename WriteOne>
    void WriteRest(WriteOne write) {
      for (; !Done(); ++next) write(Peek());
    }
  };

  void Element(const XMLElement& e, unsigned depth) {
    const XMLFormat f = e.GetFormat();
    Indent(f, depth);
    Put("<");
    Put(e.StoredName());
    for (const auto& a : e.GetAttributes()) {
      Put(" ");
      Put(a->StoredName());
      Put("=\"");
      Put(a->StoredValue());
      Put("\"");
    }
    if (!e.HasInnerItems()) {
      Put("/>\r\n");
      return;
    }
    const auto& contents = e.GetContents();
    const auto& comments = e.GetComments();
    const auto& cdatas = e.GetCDatas();
    const auto& children = e.GetChildren();
    // inline: the only inner item is one text or one CDATA section
    bool inlineText =
        f.inlineSingleText && children.empty() && comments.empty() && contents.size() + cdatas.size() == 1;
    if (inlineText) {
      Put(">");
      if (contents.empty()) {
        Put("<![CDATA[");
        Put(cdatas[0]->GetText());
        Put("]]>");
      } else {
        Put(contents[0]->StoredText());
      }
    } else {
      Put(">\r\n");
      auto comment = [&](const XMLComment& c) {
        Indent(f, depth + 1);
        Put("<!--");
        Put(c.GetText());
        Put("-->\r\n");
      };
      auto content = [&](const XMLContent& c) {
        Indent(f, depth + 1);
        Put(c.StoredText());
        Put("\r\n");
      };
      auto cdata = [&](const XMLCData& c) {
        Indent(f, depth + 1);
        Put("<![CDATA[");
        Put(c.GetText());
        Put("]]>\r\n");
      };
      Cursor<XMLElement::Comments> commentCursor(comments, children.size());
      Cursor<XMLElement::Contents> contentCursor(contents, children.size());
      Cursor<XMLElement::CDatas> cdataCursor(cdatas, children.size());
      for (size_t m = 0; m < children.size(); ++m) {
        commentCursor.WriteUpTo(m, comment);
        contentCursor.WriteUpTo(m, content);
        cdataCursor.WriteUpTo(m, cdata);
        Element(*children[m], depth + 1);
      }
      // after the last child: comments, then CDATA sections, then contents
      commentCursor.WriteRest(comment);
      cdataCursor.WriteRest(cdata);
      contentCursor.WriteRest(content);
      Indent(f, depth);
    }
    Put("</");
    Put(e.StoredName());
    Put(">\r\n");
  }

  const XMLSink& sink_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace

bool WriteDocument(const XMLDocument& document, const XMLSink& sink) {
  return Writer(sink).Document(document);
}

std::string DocumentText(const XMLDocument& document) {
  std::string out;
  WriteDocument(document, [&](std::string_view piece) {
    out.append(piece);
    return true;
  });
  return out;
}

}  // namespace norvane
