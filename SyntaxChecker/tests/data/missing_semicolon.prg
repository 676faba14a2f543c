MODULE Main
  PROC main()
    MoveL p10, v500, fine, tool0
    MoveL p20, v500, fine, tool0;
  ENDPROC
ENDMODULE
