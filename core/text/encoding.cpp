// Conversions between document bytes and wide text: UTF-16 and UTF-32 natively, code pages
// through the system, the rest through the interpreter's codecs.
#include "core/text/encoding.hpp"
#include "core/abi/python34.hpp"
#include "core/text/strings.hpp"
#include "core/text/utf8_valid.hpp"
#include <climits>
#include <cstring>
#include <cwchar>
#include <unordered_map>

namespace {

// Both directions look here before they turn to the system, so a number listed here is handled by
// the interpreter's codec and no longer as a system code page.
const std::unordered_map<int, std::string> codecTable = {
    {28600, "ISO-8859-10"}, {28604, "ISO-8859-14"}, {28606, "ISO-8859-16"}, {10951, "big5"},
    {10950, "big5-hkscs"},  {1006, "cp1006"},       {1125, "cp1125"},       {17154, "ptcp154"},
};

// Set by the program before its threads start.
CodecWaiter codecWaiter = nullptr;

// The waiter is asked only when the interpreter is not up yet, and its true counts as running;
// with no waiter set the answer is then false.
bool InterpreterRunning() { return Py_IsInitialized() || (codecWaiter && codecWaiter()); }

// getAllAvailableEncodings takes a size below 6 to mean that the list is not filled yet. These
// five entries keep to that; a sixth here would stop the system's code pages from being added.
std::vector<int> availableEncodings = {ENC_UTF16LE, ENC_UTF16BE, ENC_UTF16LE_BOM, ENC_UTF16BE_BOM, ENC_UTF8_BOM};

void setOk(bool* ok, bool value) {
  if (ok) *ok = value;
}

// UTF-16 units from bytes, low byte first; an odd last byte is no text: *ok false.
std::wstring utf16FromBytes(const std::string& bytes, size_t from, bool swap, bool* ok) {
  // The size is compared first because the subtraction is unsigned and would wrap when from lies
  // past the end. In that case the result is empty and *ok stays as the caller set it.
  if (bytes.size() > from && (bytes.size() - from) % 2) {
    setOk(ok, false);
    return std::wstring();
  }
  size_t count = bytes.size() > from ? (bytes.size() - from) / 2 : 0;
  std::wstring out(count, L'\0');
  if (count) std::memcpy(&out[0], bytes.data() + from, count * 2);
  // In big-endian bytes A is 00 41, which the copy reads as 0x4100; the swap makes it 0x0041.
  if (swap)
    for (auto& c : out) c = static_cast<wchar_t>(((c & 0xFF) << 8) | ((c >> 8) & 0xFF));
  return out;
}

std::string utf16ToBytes(const std::wstring& text, size_t reserved, bool swap) {
  // The first reserved bytes stay zero for the caller to put its mark in, and the swap below
  // starts after them.
  std::string out(reserved + text.size() * 2, '\0');
  if (!text.empty()) std::memcpy(&out[reserved], text.data(), text.size() * 2);
  if (swap)
    for (size_t i = reserved; i + 1 < out.size(); i += 2) std::swap(out[i], out[i + 1]);
  return out;
}

// Code points from 4-byte units; a cut unit, a surrogate or a value beyond U+10FFFF is no
// text: *ok false.
std::wstring utf32FromBytes(const std::string& bytes, size_t from, bool bigEndian, bool* ok) {
  std::wstring out;
  if (bytes.size() <= from) return out;
  if ((bytes.size() - from) % 4) {
    setOk(ok, false);
    return out;
  }
  // A first guess only: a code point from U+10000 up takes two units, so the string may still
  // grow.
  out.reserve((bytes.size() - from) / 4);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = from; i < bytes.size(); i += 4) {
    unsigned long c = bigEndian ? (p[i] << 24) | (p[i + 1] << 16) | (p[i + 2] << 8) | p[i + 3]
                                : (p[i + 3] << 24) | (p[i + 2] << 16) | (p[i + 1] << 8) | p[i];
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      setOk(ok, false);
      return std::wstring();
    }
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600: its upper bits 0x3D give 0xD83D, its low ten bits 0x200 give
      // 0xDE00.
      c -= 0x10000;
      out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<wchar_t>(c));
    }
  }
  return out;
}

// 4-byte units behind mark; a lone surrogate has no code point: *ok false.
std::string utf32ToBytes(const std::wstring& text, const std::string& mark, bool bigEndian, bool* ok) {
  std::string out = mark;
  out.reserve(mark.size() + text.size() * 4);
  for (size_t i = 0; i < text.size(); i++) {
    unsigned long c = static_cast<unsigned short>(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // The ++i consumes the low half, so the loop does not meet it again as a lone surrogate.
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<unsigned short>(text[++i]) - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      setOk(ok, false);
      return std::string();
    }
    char unit[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                    static_cast<char>((c >> 16) & 0xFF), static_cast<char>(c >> 24)};
    if (bigEndian) {
      std::swap(unit[0], unit[3]);
      std::swap(unit[1], unit[2]);
    }
    out.append(unit, 4);
  }
  return out;
}

const char* codecFor(int encoding) {
  auto it = codecTable.find(encoding);
  return it == codecTable.end() ? nullptr : it->second.c_str();
}

BOOL CALLBACK collectCodePage(LPWSTR name) {
  availableEncodings.push_back(static_cast<int>(wcstol(name, nullptr, 0)));
  return TRUE;
}

}  // namespace

bool IsCodecEncoding(int encoding) { return codecFor(encoding) != nullptr; }

void SetCodecWaiter(CodecWaiter waiter) { codecWaiter = waiter; }

std::wstring DecodeWithCodec(const std::string& bytes, int fromByte, const char* codecName, bool* ok) {
  // Failure is the answer until the whole text is out, so every early return reports it without a
  // line of its own.
  setOk(ok, false);
  if (!codecName || !InterpreterRunning()) return std::wstring();
  // Clamped to 0 and to the size, so the pointer and the count below stay inside bytes.
  size_t from = fromByte < 0 ? 0 : static_cast<size_t>(fromByte);
  if (from > bytes.size()) from = bytes.size();
  // Python calls need the lock, whichever thread this is. No return may be added before the
  // release below.
  PyGILState_STATE gil = PyGILState_Ensure();
  std::wstring out;
  PyObject* str =
      PyUnicode_Decode(bytes.data() + from, static_cast<Py_ssize_t>(bytes.size() - from), codecName, "strict");
  if (str) {
    Py_ssize_t size = 0;
    wchar_t* wide = PyUnicode_AsWideCharString(str, &size);
    if (wide) {
      // Keep the whole text, U+0000 included: cutting there would lose the rest of the file.
      out.assign(wide, static_cast<size_t>(size));
      PyMem_Free(wide);
      setOk(ok, true);
    } else {
      PyErr_Clear();
    }
    Py_DECREF(str);
  } else {
    // The error is dropped so that it cannot surface later in unrelated script code; the caller
    // learns of it by *ok.
    PyErr_Clear();
  }
  PyGILState_Release(gil);
  return out;
}

std::string EncodeWithCodec(const std::wstring& text, const std::string& prefix, const char* codecName, bool* ok) {
  setOk(ok, false);
  if (!codecName || !InterpreterRunning()) return std::string();
  PyGILState_STATE gil = PyGILState_Ensure();
  std::string out;
  // The length is passed, so a U+0000 in the text does not end it.
  PyObject* str = PyUnicode_FromWideChar(text.data(), static_cast<Py_ssize_t>(text.size()));
  PyObject* encoded = str ? PyUnicode_AsEncodedString(str, codecName, "strict") : nullptr;
  if (encoded) {
    char* data = nullptr;
    Py_ssize_t size = 0;
    // data points into encoded, so it is copied before the reference is dropped below. With
    // "strict", one character the codec cannot express fails the whole text.
    if (PyBytes_AsStringAndSize(encoded, &data, &size) == 0) {
      out.reserve(prefix.size() + static_cast<size_t>(size));
      out.append(prefix);
      out.append(data, static_cast<size_t>(size));
      setOk(ok, true);
    } else {
      PyErr_Print();
    }
  } else {
    PyErr_Print();
  }
  Py_XDECREF(encoded);
  Py_XDECREF(str);
  PyGILState_Release(gil);
  return out;
}

std::string ConvertToEncoding(const std::wstring& text, int encoding, bool* ok, bool* lost) {
  // Set first because the UTF-16 cases touch neither flag: they copy the units as they are, lone
  // surrogates included.
  setOk(ok, true);
  setOk(lost, false);
  switch (encoding) {
    case ENC_UTF16LE: return utf16ToBytes(text, 0, false);
    case ENC_UTF16BE: return utf16ToBytes(text, 0, true);
    case ENC_UTF16LE_BOM: {
      std::string out = utf16ToBytes(text, 2, false);
      out[0] = '\xFF';
      out[1] = '\xFE';
      return out;
    }
    case ENC_UTF16BE_BOM: {
      // The mark is written after the swap, which skips these two bytes, so it is given in its
      // final order.
      std::string out = utf16ToBytes(text, 2, true);
      out[0] = '\xFE';
      out[1] = '\xFF';
      return out;
    }
    case ENC_UTF32LE: return utf32ToBytes(text, std::string(), false, ok);
    case ENC_UTF32BE: return utf32ToBytes(text, std::string(), true, ok);
    // The length is given because the mark holds zero bytes; without it the string would end at
    // the first one.
    case ENC_UTF32LE_BOM: return utf32ToBytes(text, std::string("\xFF\xFE\0\0", 4), false, ok);
    case ENC_UTF32BE_BOM: return utf32ToBytes(text, std::string("\0\0\xFE\xFF", 4), true, ok);
    case ENC_UTF8: return WideToCodePage(text, CP_UTF8, 0, 0, ok, lost);
    case ENC_UTF8_BOM: {
      std::string out = WideToCodePage(text, CP_UTF8, 0, 3, ok, lost);
      out[0] = '\xEF';
      out[1] = '\xBB';
      out[2] = '\xBF';
      return out;
    }
    default: break;
  }
  if (const char* codec = codecFor(encoding)) return EncodeWithCodec(text, std::string(), codec, ok);
  return WideToCodePage(text, encoding, 0, 0, ok, lost);
}

std::wstring Utf8BytesToText(const std::string& bytes, size_t from, bool* ok, size_t* invalidAt) {
  setOk(ok, true);
  if (invalidAt) *invalidAt = std::string::npos;
  if (from >= bytes.size()) return std::wstring();
  const size_t n = bytes.size() - from;
  size_t units = 0;
  const size_t valid = Utf8ValidLength(bytes.data() + from, n, &units);
  // The system call takes int lengths, so a longer text is refused too; *invalidAt then stays
  // npos, as no byte is at fault.
  if (valid < n || n > INT_MAX) {
    setOk(ok, false);
    // Counted from the start of bytes: with from 3 and 10 valid bytes the answer is 13.
    if (invalidAt && valid < n) *invalidAt = from + valid;
    return std::wstring();
  }
  // The length is known: one conversion, which the system checks once more.
  std::wstring out(units, L'\0');
  int got = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data() + from, static_cast<int>(n), &out[0],
                                static_cast<int>(units));
  if (got != static_cast<int>(units)) {
    setOk(ok, false);
    return std::wstring();
  }
  return out;
}

std::string EncodingMark(int encoding) {
  switch (encoding) {
    case ENC_UTF16LE_BOM: return std::string("\xFF\xFE", 2);
    case ENC_UTF16BE_BOM: return std::string("\xFE\xFF", 2);
    case ENC_UTF32LE_BOM: return std::string("\xFF\xFE\0\0", 4);
    case ENC_UTF32BE_BOM: return std::string("\0\0\xFE\xFF", 4);
    case ENC_UTF8_BOM: return std::string("\xEF\xBB\xBF", 3);
    default: return std::string();
  }
}

// Must keep in step with EncodingMark: an encoding with a mark there needs its markless form here,
// or EncodingOfBytes would return it for bytes without the mark and their first bytes would be
// cut.
int EncodingWithoutMark(int encoding) {
  switch (encoding) {
    case ENC_UTF16LE_BOM: return ENC_UTF16LE;
    case ENC_UTF16BE_BOM: return ENC_UTF16BE;
    case ENC_UTF32LE_BOM: return ENC_UTF32LE;
    case ENC_UTF32BE_BOM: return ENC_UTF32BE;
    case ENC_UTF8_BOM: return ENC_UTF8;
    default: return encoding;
  }
}

int EncodingOfBytes(const std::string& bytes, int encoding) {
  const std::string mark = EncodingMark(encoding);
  // Bytes shorter than the mark do not match it; an empty mark matches, so a markless encoding
  // comes back unchanged. The bytes 41 00 asked for as ENC_UTF16LE_BOM give ENC_UTF16LE.
  return bytes.compare(0, mark.size(), mark) == 0 ? encoding : EncodingWithoutMark(encoding);
}

std::wstring ConvertFromEncoding(const std::string& bytes, int encoding, bool* ok) {
  setOk(ok, true);
  // Bytes that lack the mark are all text: cutting the mark's length off them would lose the
  // file's first characters.
  const int form = EncodingOfBytes(bytes, encoding);
  const size_t mark = EncodingMark(form).size();
  switch (form) {
    case ENC_UTF16LE: return utf16FromBytes(bytes, 0, false, ok);
    case ENC_UTF16BE: return utf16FromBytes(bytes, 0, true, ok);
    case ENC_UTF16LE_BOM:
    case ENC_UTF16BE_BOM: return utf16FromBytes(bytes, mark, form == ENC_UTF16BE_BOM, ok);
    case ENC_UTF32LE: return utf32FromBytes(bytes, 0, false, ok);
    case ENC_UTF32BE: return utf32FromBytes(bytes, 0, true, ok);
    case ENC_UTF32LE_BOM:
    case ENC_UTF32BE_BOM: return utf32FromBytes(bytes, mark, form == ENC_UTF32BE_BOM, ok);
    // Every byte is checked: an invalid one anywhere would come back as U+FFFD on save.
    case ENC_UTF8:
    case ENC_UTF8_BOM: return Utf8BytesToText(bytes, mark, ok);
    default: break;
  }
  // Here form equals encoding, since only encodings handled above have a mark.
  if (const char* codec = codecFor(encoding)) return DecodeWithCodec(bytes, 0, codec, ok);
  return CodePageToWide(bytes, encoding, 0, 0, ok);
}

std::vector<int>& getAllAvailableEncodings() {
  // True only until a first call has filled the list, which adds at least the twelve entries of
  // the two loops. The reference returned is to the shared list itself.
  if (availableEncodings.size() < 6) {
    EnumSystemCodePagesW(collectCodePage, CP_INSTALLED);
    for (int utf32 : {ENC_UTF32LE, ENC_UTF32BE, ENC_UTF32LE_BOM, ENC_UTF32BE_BOM}) availableEncodings.push_back(utf32);
    for (const auto& row : codecTable) availableEncodings.push_back(row.first);
  }
  return availableEncodings;
}
