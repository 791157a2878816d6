main() {
  // a comment
}
