#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/xml_items.h"

namespace norvane {

// An element of the tree. It owns its attributes, children, contents, comments and CDATA
// sections; deleting it deletes its subtree. Names and texts are held in stored form.
class XMLElement {
 public:
  using Children = std::vector<std::unique_ptr<XMLElement>>;
  using Attributes = std::vector<std::unique_ptr<XMLAttribute>>;
  using Contents = std::vector<std::unique_ptr<XMLContent>>;
  using Comments = std::vector<std::unique_ptr<XMLComment>>;
  using CDatas = std::vector<std::unique_ptr<XMLCData>>;

  // Parses a tag text (an opening or self-closing tag with attributes, or a bare name) into name
  // and attributes. The parent pointer is set but the element is not added to the parent.
  XMLElement(XMLElement* parent, std::string_view tagText);
  ~XMLElement();
  XMLElement(const XMLElement&) = delete;
  XMLElement& operator=(const XMLElement&) = delete;

  // Name: decoded, or the stored form when stored is set. SetName encodes.
  std::string GetName(bool stored = false) const;
  const std::string& StoredName() const { return name_; }
  void SetName(std::string_view name);
  // True when the decoded name equals the text exactly (case-sensitive).
  bool NameIs(std::string_view name) const;

  XMLElement* GetParent() const { return parent_; }
  void SetParent(XMLElement* parent) { parent_ = parent; }
  const Children& GetChildren() const { return children_; }
  size_t GetChildCount() const { return children_.size(); }
  XMLElement* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Index of the element among the children, or -1.
  int GetChildIndex(const XMLElement* child) const;
  // Number of ancestors.
  int GetDepth() const;

  // First child whose decoded name equals the name. When there is none and create is set, a new
  // child is built from tagText (or from the name when tagText is empty), appended and returned.
  XMLElement* FindElement(std::string_view name, bool create = false, std::string_view tagText = {});
  // Descends one "\"-separated component at a time; an empty path gives this element.
  XMLElement* FindElementByPath(std::string_view path);
  // Appends a child built from the tag text; returns it.
  XMLElement* AddElement(std::string_view tagText);
  // Adopts the element as the last child; returns it.
  XMLElement* AddElement(std::unique_ptr<XMLElement> element);
  // Deletes the child; an index out of range does nothing.
  void RemoveElement(size_t index);
  // Removes the child without deleting it and hands it back (null for an index out of range).
  std::unique_ptr<XMLElement> DetachElement(size_t index);
  void RemoveAllElements();
  // Deep copy whose parent pointer is newParent; not added anywhere.
  std::unique_ptr<XMLElement> Duplicate(XMLElement* newParent) const;

  const Attributes& GetAttributes() const { return attributes_; }
  size_t GetAttributeCount() const { return attributes_.size(); }
  XMLAttribute* GetAttribute(size_t index) const {
    return index < attributes_.size() ? attributes_[index].get() : nullptr;
  }
  // First attribute whose decoded name equals the name. When there is none and create is set,
  // appends one with the default value (encoded) and returns it.
  XMLAttribute* FindAttribute(std::string_view name, bool create = false, std::string_view defaultValue = {});
  // Appends an attribute, name and value encoded on the way in; returns the new count.
  size_t AddAttribute(std::string_view name, std::string_view value);
  // Adopts an attribute; returns the new count.
  size_t AddAttribute(std::unique_ptr<XMLAttribute> attribute);
  // Appends an attribute whose name and value are already in stored form.
  void AddStoredAttribute(std::string_view storedName, std::string_view storedValue);
  // Deletes the attribute; an index out of range does nothing.
  void RemoveAttribute(size_t index);

  const Contents& GetContents() const;
  size_t GetContentCount() const { return GetContents().size(); }
  // Adds a text piece at the position; the text is encoded unless it is already in stored form.
  XMLContent* AddContent(std::string_view text, unsigned position, bool alreadyStored = false);
  void RemoveContent(size_t index);
  const Comments& GetComments() const;
  XMLComment* AddComment(std::string_view text, unsigned position);
  void RemoveComment(size_t index);
  const CDatas& GetCDatas() const;
  XMLCData* AddCData(std::string_view text, unsigned position);
  void RemoveCData(size_t index);
  // True when the element has children, contents, comments or CDATA sections.
  bool HasInnerItems() const;

  XMLFormat GetFormat() const { return {useSpaces_, indentCount_, inlineSingleText_}; }
  // Indent counts above 50 are clamped to 50.
  void SetFormat(const XMLFormat& format);

  // Number of elements below this one down to the depth (-1 unlimited, 1 children only).
  size_t CountDescendants(int depth = -1) const;
  // Fills out with the descendants down to the depth that pass the query, in post-order (each
  // child's own descendants before the child), and returns their number. The query is a list of
  // "selector operator operand" triples; see query.h.
  size_t GetAllDescendants(std::string_view query, std::vector<XMLElement*>& out, int depth = -1) const;

  // Shrinks every list's spare capacity in this subtree.
  void Compact();
  // Copies the format into this element and every element below it.
  void SetFormatDeep(const XMLFormat& format);

 private:
  // Contents, comments and CDATA are rare next to attributes and children (a track point has
  // none), so they live in a block made on first use.
  struct Inner {
    Contents contents;
    Comments comments;
    CDatas cdatas;
  };
  Inner& MakeInner();

  std::string name_;
  XMLElement* parent_;
  Attributes attributes_;
  Children children_;
  std::unique_ptr<Inner> inner_;
  // the XMLFormat, packed: a million-point track holds a million elements
  bool useSpaces_ = false;
  bool inlineSingleText_ = false;
  uint8_t indentCount_ = 1;
};

}  // namespace norvane
