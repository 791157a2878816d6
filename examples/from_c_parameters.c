/* Coming from C: parameters stay in the global scope
   Parameters are entered in the scope of the function header, the global
   one, and stay there for the rest of the file: each counts against the
   99 live symbols. These 50 functions have two parameters each and no
   variable at all, and the 100th parameter, b50, stops the run with
   `ERROR.  Symbol table full.` Name the parameters alike: a parameter
   whose name is already a parameter adds nothing. */
f1(a1, b1) { }
f2(a2, b2) { }
f3(a3, b3) { }
f4(a4, b4) { }
f5(a5, b5) { }
f6(a6, b6) { }
f7(a7, b7) { }
f8(a8, b8) { }
f9(a9, b9) { }
f10(a10, b10) { }
f11(a11, b11) { }
f12(a12, b12) { }
f13(a13, b13) { }
f14(a14, b14) { }
f15(a15, b15) { }
f16(a16, b16) { }
f17(a17, b17) { }
f18(a18, b18) { }
f19(a19, b19) { }
f20(a20, b20) { }
f21(a21, b21) { }
f22(a22, b22) { }
f23(a23, b23) { }
f24(a24, b24) { }
f25(a25, b25) { }
f26(a26, b26) { }
f27(a27, b27) { }
f28(a28, b28) { }
f29(a29, b29) { }
f30(a30, b30) { }
f31(a31, b31) { }
f32(a32, b32) { }
f33(a33, b33) { }
f34(a34, b34) { }
f35(a35, b35) { }
f36(a36, b36) { }
f37(a37, b37) { }
f38(a38, b38) { }
f39(a39, b39) { }
f40(a40, b40) { }
f41(a41, b41) { }
f42(a42, b42) { }
f43(a43, b43) { }
f44(a44, b44) { }
f45(a45, b45) { }
f46(a46, b46) { }
f47(a47, b47) { }
f48(a48, b48) { }
f49(a49, b49) { }
f50(a50, b50) { }
