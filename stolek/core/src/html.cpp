/*
 * Puts a body into a complete HTML page with the common style, and escapes text for use in one.
 * page escapes the title itself but takes body and extraCss as they are, so callers must pass
 * foreign text through html before it goes into the body.
 */
#include "stolek/html.hpp"

#include "vyvesit/html_writer.hpp"

namespace stolek {

namespace {

// Sizes in rem grow with the phone's text size; nothing has a fixed width.
constexpr std::string_view kCss =
    "body{font-family:sans-serif;font-size:1rem;line-height:1.4;margin:0.5rem;max-width:40rem}"
    "h1{font-size:1.4rem}h2{font-size:1.2rem}"
    "button,input,select{font-size:1rem;min-height:44px;min-width:44px;box-sizing:border-box}"
    "button{padding:0.4rem 1rem;margin:0.3rem 0}"
    "input[type=text],input[type=number]{width:9rem}"
    "fieldset{border:1px solid #888;margin:0.5rem 0;padding:0.3rem}"
    "label{display:inline-block;min-height:44px;min-width:44px;padding:0.5rem 0.4rem;box-sizing:border-box}"
    "a{display:inline-block;min-height:44px;min-width:44px;padding:0.5rem 0.3rem;box-sizing:border-box}"
    "table{border-collapse:collapse}td,th{border:1px solid #888;padding:0.3rem;text-align:left}"
    ".n{white-space:nowrap}.note{border-left:4px solid #000;padding-left:0.5rem}"
    ".grid td{white-space:normal}"
    ".boards{list-style:none;padding:0}.boards li{border-top:1px solid #888;padding:0.3rem 0}";

}  // namespace

std::string html(std::string_view text) { return vyvesit::htmlText(text); }

std::string page(std::string_view title, std::string_view body, std::string_view extraCss) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  // Callers hand over the title unescaped; escaping it before as well would show the entities to
  // the reader.
  out += html(title);
  out += "</title>\n<style>";
  out += kCss;
  // After the common rules, so that an extra rule of equal weight overrides them.
  out += extraCss;
  out += "</style>\n</head>\n<body>\n";
  out += body;
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace stolek
