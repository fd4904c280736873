// Prints the program's stems of a word list, for the agreement test with the
// search page's stemmers (agreement.js). Reads lines "language<TAB>word" on
// standard input and writes "language<TAB>word<TAB>stem<TAB>folded stem",
// the stem being the word itself and the folded stem empty when the word is
// not stemmed.
#include <iostream>
#include <string>

#include "database/WordStemmer.h"

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string language = line.substr(0, tab);
    const std::string word = line.substr(tab + 1);
    qm::WordStemmer stemmer(language);
    std::cout << language << '\t' << word << '\t' << stemmer.Stem(word) << '\t' << stemmer.FoldedStem(word) << '\n';
  }
  return 0;
}
