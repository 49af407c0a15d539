#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "xml/item_list.h"
#include "xml/xml_items.h"

namespace norvane {

// An element of the tree. It owns its attributes, children, contents, comments and CDATA
// sections; deleting it deletes its subtree. Names and texts are held in stored form.
//
// An element made with the public constructor (on the stack, or with new / make_unique) keeps
// everything it holds on the heap. The elements of a document live in the document's storage
// (see storage.h), and so do the elements, attributes and texts they make; `delete` on one of
// them (a unique_ptr from DetachElement or Duplicate going out of scope) gives nothing back one
// by one, the storage goes as a whole. An element detached from its document keeps the storage
// alive until it is deleted, wherever it was adopted meanwhile.
//
// Lists are read through ranges whose items read like the owning pointers they are
// (`for (const auto& child : e.GetChildren()) child->...`, `children[i].get()`).
class XMLElement {
 public:
  using Children = ItemRange<XMLElement>;
  using Attributes = ItemRange<XMLAttribute>;
  using Contents = ItemRange<XMLContent>;
  using Comments = ItemRange<XMLComment>;
  using CDatas = ItemRange<XMLCData>;

  // Parses a tag text (an opening or self-closing tag with attributes, or a bare name) into name
  // and attributes. The parent pointer is set but the element is not added to the parent.
  XMLElement(XMLElement* parent, std::string_view tagText);
  ~XMLElement();
  XMLElement(const XMLElement&) = delete;
  XMLElement& operator=(const XMLElement&) = delete;
  // Deleting an element of a storage runs its destructor only (see above).
  static void operator delete(XMLElement* element, std::destroying_delete_t);

  // Name: decoded, or the stored form when stored is set. SetName encodes.
  std::string GetName(bool stored = false) const;
  std::string_view StoredName() const { return name_.View(); }
  void SetName(std::string_view name);
  // True when the decoded name equals the text exactly (case-sensitive).
  bool NameIs(std::string_view name) const;

  XMLElement* GetParent() const { return parent_; }
  void SetParent(XMLElement* parent) { parent_ = parent; }
  Children GetChildren() const { return children_.Range(); }
  size_t GetChildCount() const { return children_.count; }
  XMLElement* GetChild(size_t index) const { return index < children_.count ? children_[index] : nullptr; }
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

  Attributes GetAttributes() const { return attributes_.Range(); }
  size_t GetAttributeCount() const { return attributes_.count; }
  XMLAttribute* GetAttribute(size_t index) const { return index < attributes_.count ? attributes_[index] : nullptr; }
  // First attribute whose decoded name equals the name. When there is none and create is set,
  // appends one with the default value (encoded) and returns it.
  XMLAttribute* FindAttribute(std::string_view name, bool create = false, std::string_view defaultValue = {});
  // Appends an attribute, name and value encoded on the way in; returns the new count.
  size_t AddAttribute(std::string_view name, std::string_view value);
  // Adopts an attribute; returns the new count. (An element of a document takes a copy in its
  // storage and deletes the one handed over.)
  size_t AddAttribute(std::unique_ptr<XMLAttribute> attribute);
  // Appends an attribute whose name and value are already in stored form.
  void AddStoredAttribute(std::string_view storedName, std::string_view storedValue);
  // Deletes the attribute; an index out of range does nothing.
  void RemoveAttribute(size_t index);

  Contents GetContents() const;
  size_t GetContentCount() const { return (hasText_ ? 1 : 0) + (inner_ ? inner_->contents.count : 0); }
  // Adds a text piece at the position; the text is encoded unless it is already in stored form.
  XMLContent* AddContent(std::string_view text, unsigned position, bool alreadyStored = false);
  void RemoveContent(size_t index);
  Comments GetComments() const { return inner_ ? inner_->comments.Range() : Comments(); }
  XMLComment* AddComment(std::string_view text, unsigned position);
  void RemoveComment(size_t index);
  CDatas GetCDatas() const { return inner_ ? inner_->cdatas.Range() : CDatas(); }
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

  // The storage the element lives in; null for one on the heap.
  XMLStorage* Storage() const { return inStorage_ ? XMLStorage::OfElement(this) : nullptr; }

 private:
  friend class XMLTreeBuilder;
  friend class XMLDocument;
  struct InStorage {};
  // An element of the storage; its name is a slice that lives as long as the storage.
  XMLElement(InStorage, XMLStorage* storage, XMLElement* parent, std::string_view storedName)
      : parent_(parent), inStorage_(storage != nullptr) {
    name_.data = storedName.data();
    name_.size = static_cast<uint32_t>(storedName.size());
  }
  // A new element of this element's kind (its storage, or the heap) from a tag text.
  XMLElement* MakeElement(std::string_view tagText) const;
  void ParseTag(std::string_view tagText);
  void AdoptChild(XMLElement* child);
  void DeleteChild(XMLElement* child);
  void AssignText(XMLTextSlot& slot, std::string_view text);
  XMLAttribute* NewAttribute(std::string_view storedName, std::string_view storedValue);
  template <typename Item>
  Item* NewItem(std::string_view text, unsigned position);
  template <typename Item>
  void DeleteItem(Item* item);
  void CopyInto(XMLElement& copy) const;

  // Contents after the first, comments and CDATA sections are rare next to attributes and
  // children (a track point has none), so they live in a block made on first use.
  struct Inner {
    ItemList<XMLContent> contents;  // those after the inline first one
    ItemList<XMLComment> comments;
    ItemList<XMLCData> cdatas;
  };
  Inner& MakeInner();

  XMLElement* parent_;
  Inner* inner_ = nullptr;
  // the first text content, kept in the element: most texts are the only one of their element
  XMLContent text_;
  ItemList<XMLElement> children_;
  ItemList<XMLAttribute> attributes_;
  XMLTextSlot name_;
  // the XMLFormat, packed: a million-point track holds a million elements
  uint8_t indentCount_ = 1;
  bool useSpaces_ : 1 = false;
  bool inlineSingleText_ : 1 = false;
  bool hasText_ : 1 = false;
  bool holdsReference_ : 1 = false;  // detached from its storage's tree: keeps the storage alive
  bool inStorage_ : 1 = false;       // made by XMLStorage::AllocateElement: Storage() finds it
};

}  // namespace norvane
