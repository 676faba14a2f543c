MODULE crlf
  ! a comment
ENDMODULE
